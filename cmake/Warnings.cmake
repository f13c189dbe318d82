# Project-wide compile options for our own targets.
#   -ffp-contract=off: no fused multiply-add, so results are the same on every x86-64 machine
#   and tests can compare doubles exactly.
function(zd_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
endfunction()
