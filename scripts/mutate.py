#!/usr/bin/env python3
"""Mutation sampling: plants one-line faults one at a time and reports which the tests miss.

Run by hand, not in CI:

    scripts/mutate.py scripts/mutations/formats.txt [more lists...]

The working tree (committed or not) is mirrored into a scratch copy under /tmp/mutants,
built there once, and each mutation is applied to the copy, built incrementally (only the
test program its list names), tested with that program alone, and reverted. The list format
is described in scripts/mutations/README.md.

Outcomes: killed (a test failed or timed out), compiler (the mutant did not build, also a
kill), survived (every test passed: a gap, or a mutation to mark as equivalent), stale (the
text is no longer in the file, or no longer only once), equivalent (marked in the list, not
run). Exits non-zero when a mutation survived or went stale.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
EQUIVALENT = re.compile(r"\s+#\s*equivalent:\s*(.*)$")


@dataclass
class Mutation:
    list_name: str
    line_number: int
    path: str
    text: str
    replacement: str
    program: str
    gtest_filter: str
    equivalent: str = ""
    outcome: str = ""
    detail: str = ""


@dataclass
class Tally:
    counts: dict = field(default_factory=dict)

    def add(self, outcome):
        self.counts[outcome] = self.counts.get(outcome, 0) + 1


def parse_list(list_path):
    """One mutation per "<text> => <replacement>" line; @test and @file set what follows."""
    mutations, program, gtest_filter, path = [], "", "*", ""
    for number, raw in enumerate(Path(list_path).read_text().splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("@test "):
            words = line.split()
            program, gtest_filter = words[1], words[2] if len(words) > 2 else "*"
        elif line.startswith("@file "):
            path = line.split(None, 1)[1]
        elif " => " in line:
            if not program or not path:
                sys.exit(f"{list_path}:{number}: a mutation before @test and @file")
            equivalent = EQUIVALENT.search(line)
            body = line[: equivalent.start()] if equivalent else line
            text, replacement = body.split(" => ", 1)
            mutations.append(Mutation(Path(list_path).stem, number, path, text.strip(), replacement.strip(),
                                      program, gtest_filter, equivalent.group(1) if equivalent else ""))
        else:
            sys.exit(f"{list_path}:{number}: not a mutation, @test or @file: {line}")
    return mutations


def mirror(scratch):
    """Copies changed files only, keeping their times, so the scratch build stays incremental."""
    listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=SOURCE,
                            check=True, capture_output=True).stdout.decode().split("\0")
    for name in filter(None, listed):
        source, copy = SOURCE / name, scratch / name
        if not source.is_file():
            continue
        if copy.is_file() and copy.read_bytes() == source.read_bytes():
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, copy)


def run(command, cwd, timeout=None):
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=timeout)
        return done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired:
        return None, "timed out"


def build(build_dir, programs, jobs):
    return run(["cmake", "--build", str(build_dir), "-j", str(jobs), "--target", *programs], build_dir)


def program_path(build_dir, program):
    found = [p for p in (build_dir / "tests").rglob(program) if p.is_file() and os.access(p, os.X_OK)]
    if not found:
        sys.exit(f"no test program {program} under {build_dir / 'tests'}")
    return found[0]


def run_tests(build_dir, mutation, timeout):
    binary = program_path(build_dir, mutation.program)
    return run([str(binary), f"--gtest_filter={mutation.gtest_filter}", "--gtest_brief=1"], binary.parent,
               timeout)


def first_failure(output):
    failed = [line for line in output.splitlines() if "[  FAILED  ]" in line]
    return failed[0].strip() if failed else output.strip().splitlines()[-1] if output.strip() else ""


def staleness(target, text):
    """Why a mutation no longer applies, or "" when its text is in the file exactly once."""
    if not target.is_file():
        return "file is gone"
    occurrences = target.read_text().count(text)
    return "" if occurrences == 1 else "text not found" if occurrences == 0 else f"text found {occurrences} times"


def try_mutation(scratch, build_dir, mutation, args):
    target = scratch / mutation.path
    stale = staleness(target, mutation.text)
    if stale:
        return "stale", stale
    original = target.read_text()
    target.write_text(original.replace(mutation.text, mutation.replacement))
    try:
        status, output = build(build_dir, [mutation.program], args.jobs)
        if status != 0:
            return "compiler", ""
        status, output = run_tests(build_dir, mutation, args.timeout)
        if status == 0:
            return "survived", ""
        return "killed", "timed out" if status is None else first_failure(output)
    finally:
        # The reverted file keeps a new time, so the next build recompiles it from the original.
        target.write_text(original)


def prepare(scratch, build_dir, programs, jobs):
    """Mirrors the tree, builds the named programs and checks that their tests pass unmutated."""
    scratch.mkdir(parents=True, exist_ok=True)
    mirror(scratch)
    if not (build_dir / "build.ninja").exists():
        status, output = run(["cmake", "-S", str(scratch), "-B", str(build_dir), "-G", "Ninja",
                              "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DZD_BENCH=OFF",
                              # the real input files beside the tree, not beside the copy
                              f"-DZD_TESTDATA_DIR={SOURCE.parent / 'shared' / 'testdata'}"], scratch)
        if status != 0:
            sys.exit("configuring the scratch copy failed:\n" + output)
    status, output = build(build_dir, sorted(programs), jobs)
    if status != 0:
        sys.exit("the unmutated scratch copy does not build:\n" + output[-4000:])


def check_baseline(build_dir, mutations, timeout):
    for program, gtest_filter in sorted({(m.program, m.gtest_filter) for m in mutations}):
        probe = Mutation("", 0, "", "", "", program, gtest_filter)
        status, output = run_tests(build_dir, probe, timeout)
        if status != 0:
            sys.exit(f"{program} --gtest_filter={gtest_filter} fails before any mutation:\n"
                     + first_failure(output))


def report(mutations):
    tallies = {}
    for m in mutations:
        tallies.setdefault(m.list_name, Tally()).add(m.outcome)
        if m.outcome in ("survived", "stale"):
            print(f"{m.outcome.upper():9} {m.list_name}.txt:{m.line_number} {m.path}: "
                  f"{m.text} => {m.replacement}" + (f" ({m.detail})" if m.detail else ""))
    order = ["killed", "compiler", "survived", "equivalent", "stale"]
    for name, tally in tallies.items():
        print(f"{name}: " + ", ".join(f"{tally.counts.get(o, 0)} {o}" for o in order))
    return any(m.outcome in ("survived", "stale") for m in mutations)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("lists", nargs="+", help="mutation lists, e.g. scripts/mutations/formats.txt")
    parser.add_argument("--scratch", default="/tmp/mutants", help="scratch copy of the tree (default %(default)s)")
    parser.add_argument("--jobs", type=int, default=4, help="build jobs (default %(default)s)")
    parser.add_argument("--timeout", type=int, default=120, help="seconds a test run may take (default %(default)s)")
    parser.add_argument("--only", help="run only mutations whose file contains this text")
    args = parser.parse_args()

    mutations = [m for path in args.lists for m in parse_list(path)]
    if args.only:
        mutations = [m for m in mutations if args.only in m.path]
    scratch = Path(args.scratch) / "src"
    build_dir = Path(args.scratch) / "build"
    prepare(scratch, build_dir, {m.program for m in mutations}, args.jobs)
    check_baseline(build_dir, mutations, args.timeout)

    for index, m in enumerate(mutations, 1):
        if m.equivalent:
            m.detail = staleness(scratch / m.path, m.text)
            m.outcome = "stale" if m.detail else "equivalent"
        else:
            m.outcome, m.detail = try_mutation(scratch, build_dir, m, args)
        print(f"[{index}/{len(mutations)}] {m.outcome:10} {m.path}: {m.text} => {m.replacement}", flush=True)
    # Leave the scratch build matching the unmutated tree for the next run.
    build(build_dir, sorted({m.program for m in mutations}), args.jobs)
    sys.exit(1 if report(mutations) else 0)


if __name__ == "__main__":
    main()
