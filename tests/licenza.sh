#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of ours carries the licence's SPDX line among its first
# three lines (after a shebang or an XML declaration): the code, the tests,
# the scripts and tools, the asset sources, the CMake files, the platforms
# and their packaging. Left out: the documents (Markdown, PNG), Python's
# compiled caches, the browser tests' npm packages and their JSON lists
# (the licence is a field in package.json), the fuzzing harness's inputs (tests/fuzz/casi and corpus,
# bytes of files), the changelogs, the Debian copyright file and source
# format, whose formats allow no comment at the top, the Windows player's
# README (LEGGIMI.txt, read as it is), and Allegro's own source in
# third_party/. The AppStream metadata carries CC0-1.0, as AppStream asks of
# metadata.
#   licenza.sh SOURCE_TREE
set -euo pipefail
cd "$1"
fuori='\.(md|png|pyc)$|/__pycache__/|/node_modules/|^tests/web/package(-lock)?\.json$'
fuori+='|^tests/fuzz/(casi|corpus)/|^piattaforma/linux/pacchetto/changelog$'
fuori+='|^debian/(changelog|copyright|source/format)$|^piattaforma/windows/pacchetto/LEGGIMI\.txt$'
mapfile -t file < <({ echo CMakeLists.txt; [ ! -e .ci/run ] || echo .ci/run
  find game programs tools tests scripts assets piattaforma cmake debian -type f; } | grep -Ev "$fuori")
senza=()
for f in "${file[@]}"; do
  licenza=MIT
  [[ "$f" != *.metainfo.xml.in ]] || licenza=CC0-1.0
  head -n 3 "$f" | grep -qF "SPDX-License-Identifier: $licenza" || senza+=("$f")
done
if [ ${#senza[@]} -gt 0 ]; then
  echo "no SPDX-License-Identifier line in the first three lines of:" >&2
  printf '  %s\n' "${senza[@]}" >&2
  exit 1
fi
echo "${#file[@]} source files, each with its SPDX line"
