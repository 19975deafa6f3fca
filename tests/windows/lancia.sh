#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the Windows program ESEGUIBILE under Wine in the working directory,
# as the window scenarios start a program: by a path with no arguments.
source "$(dirname "$0")/vino.sh"
exec wine "$ESEGUIBILE"
