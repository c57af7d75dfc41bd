#!/usr/bin/env bash
# Runs the soak by hand (the check soak of checks/soak.sh, through checks.sh): a seeded run of
# pointer input against a model of the window, as long as asked.
#   soak.sh <program> <board picture> <window pictures folder> <bell_count> <press_times> [--seed N] [--events N]
#   soak.sh <command word>... -- <board picture> <window pictures folder> <bell_count> <press_times> [...]
exec bash "$(dirname "$0")/checks.sh" soak "$@"
