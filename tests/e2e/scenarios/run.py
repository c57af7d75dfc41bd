#!/usr/bin/python3
"""Runs one whole-program scenario (scenarios.py) on one build's driver.

    run.py --page SITE -- BOARD.jpg FORM_DIR SCENARIO
        the page: the site folder served on 127.0.0.1 (or a URL), in Chromium; skipped (77)
        when the browser or the browser checks' npm packages are missing
    run.py --bells FILE --pointer-grabbed HELPER --artifacts DIR --program WORD... -- BOARD.jpg FORM_DIR SCENARIO
        a program on the X server in DISPLAY, which checks/scenario.sh has brought up with its
        bell watcher (the Linux program, or the Windows program under Wine: PELZUNY_E2E_BUILD)

A failing scenario says what it waited for and saw last, and keeps the picture it saw among its
artefacts (the page's: E2E_ARTIFACTS_UNDER's folder for the test when a run asks for that,
tests/e2e/load.sh does, else the test's folder in PELZUNY_WEB_ARTIFACTS).
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import Failure  # noqa: E402
from scenarios import SCENARIOS  # noqa: E402


def main():
    argv = sys.argv[1:]
    if "--" not in argv:
        sys.exit(__doc__)
    cut = argv.index("--")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page")
    parser.add_argument("--program", nargs="+")
    parser.add_argument("--bells")
    parser.add_argument("--pointer-grabbed")
    parser.add_argument("--artifacts")
    options = parser.parse_args(argv[:cut])
    if len(argv[cut + 1:]) != 3 or argv[-1] not in SCENARIOS:
        sys.exit(f"{__doc__}\nthe scenarios: {' '.join(sorted(SCENARIOS))}")
    board_picture, form, name = argv[cut + 1:]
    if options.page:
        from page_driver import PageDriver, Skipped
        test = os.environ.get("E2E_TEST", "e2e." + name)
        artifacts = os.path.join(options.artifacts or os.environ.get("PELZUNY_WEB_ARTIFACTS") or
                                 os.path.join(os.environ.get("TMPDIR", "/tmp"), "pelzuny-scenarios"),
                                 test.removeprefix("e2e."))
        if os.environ.get("E2E_ARTIFACTS_UNDER") and os.environ.get("E2E_TEST"):
            artifacts = os.path.join(os.environ["E2E_ARTIFACTS_UNDER"], os.environ["E2E_TEST"])
        driver = PageDriver(options.page, board_picture=board_picture, form=form, artifacts=artifacts)
    else:
        from x_driver import XDriver
        Skipped = ()
        if not (options.program and options.bells and options.pointer_grabbed and options.artifacts):
            parser.error("a program on X needs --program, --bells, --pointer-grabbed and --artifacts")
        driver = XDriver(options.program, options.bells, options.pointer_grabbed, board_picture=board_picture,
                         form=form, artifacts=options.artifacts)
    try:
        SCENARIOS[name](driver)
    except Skipped:
        print(f"SKIPPED: {name}: the browser or the browser checks' npm packages are missing")
        sys.exit(77)
    except (Failure, OSError, subprocess.CalledProcessError) as problem:
        print(f"FAIL: {name}: {problem} {getattr(problem, 'stderr', '') or ''}".rstrip(), file=sys.stderr)
        sys.exit(1)
    finally:
        driver.stop()
    print(f"-- passed: {name}")


if __name__ == "__main__":
    main()
