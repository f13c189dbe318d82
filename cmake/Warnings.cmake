# Project-wide compile options for our own targets.
#   -ffp-contract=off: no fused multiply-add, so results are the same on every x86-64 machine
#   and tests can compare doubles exactly.
#   -fno-semantic-interposition: the code is position-independent (it links into the plug-in
#   module), and without this GCC takes every function with external linkage to be replaceable
#   at load time, so it inlines none of them, not even into a caller in the same file. Nothing
#   here is meant to be replaced that way.
#   -Wno-restrict (GCC only): GCC 12 reports overlapping copies inside libstdc++'s
#   `const char* + std::string` at -O3 that cannot happen (a known false positive).
function(zd_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off -fno-semantic-interposition)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
