#!/bin/sh
# Runs a test program with a fresh, private HOME that is removed afterwards.
home=$(mktemp -d "${TMPDIR:-/tmp}/vexa-test-home.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
HOME=$home
XDG_CONFIG_HOME=$home/.config
export HOME XDG_CONFIG_HOME
"$@"
