#!/usr/bin/env bash
# Validates AppStream metainfo strictly, with AppStream 0.16 (Debian 12) and 1.0 (Debian 13):
# any error, warning or info fails, except the two below; pedantic hints are printed only.
#   url-homepage-missing    (1.0, a warning) the game has no homepage, and a made-up address
#                           would send software centres and their users to nothing
#   unknown-tag developer   (0.16, an info) the developer block came with AppStream 1.0, which
#                           deprecates developer_name; 0.16 passes over the block
# The pedantic cid-contains-uppercase-letter stays: the id is also the desktop entry's and the
# icon's installed name (reverse-DNS as desktop entries name applications), which stay as they are.
# usage: packaging/check-metainfo.sh [APPSTREAMCLI-VALIDATE-OPTION...] FILE...   (e.g. --no-net)
set -uo pipefail
cli=${APPSTREAMCLI:-appstreamcli}
out=$("$cli" validate --pedantic --explain "$@" 2>&1)
rc=$?
printf '%s\n' "$out"
# 0: valid; 3: issues found (judged below); anything else: it could not run
[ $rc = 0 ] || [ $rc = 3 ] || { echo "check-metainfo: $cli validate ended with status $rc"; exit 1; }
re='^ *([EWIP]): [^ ]+:[~0-9]+: ([a-z0-9-]+)( (.*))?$'
bad=0 accepted=0
while IFS= read -r line; do
  [[ $line =~ $re ]] || continue
  severity=${BASH_REMATCH[1]} tag=${BASH_REMATCH[2]} detail=${BASH_REMATCH[4]}
  case "$severity:$tag:$detail" in
    P:*) ;;
    W:url-homepage-missing:*|I:unknown-tag:developer) accepted=$((accepted + 1)) ;;
    *) echo "check-metainfo: not accepted: $line"; bad=$((bad + 1)) ;;
  esac
done <<<"$out"
# a failed validation must be explained by the issues read above
if [ $rc = 3 ] && [ $bad = 0 ] && [ $accepted = 0 ]; then
  echo "check-metainfo: validation failed without an issue this check could read"; exit 1
fi
[ $bad = 0 ] || { echo "check-metainfo: $bad issue(s) not accepted"; exit 1; }
echo "check-metainfo: valid ($accepted accepted issue(s), pedantic hints aside)"
