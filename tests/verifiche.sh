# SPDX-License-Identifier: MIT
# The report of each check a shell scenario makes (sourced), in the form the
# Python (tests/collaudo/verifiche.py) and JavaScript (tests/web/verifiche.mjs)
# checks print too:
#   ok - WHAT [T s]
#   FAIL - WHAT: WHY [T s]     (": WHY" where there is one)
#   all checks passed          at the end, when none failed
# T is the seconds since the scenario started. A failed check lets the
# scenario go on to show what else holds; a fatal one stops it.
guasto=0 # set by any failed check
_verifiche_inizio=${EPOCHREALTIME//[.,]/}

# The seconds since the start, to a tenth.
_verifiche_tempo()
{
   local d=$(((${EPOCHREALTIME//[.,]/} - _verifiche_inizio) / 100000))
   echo "$((d / 10)).$((d % 10))s"
}

# ok WHAT: a check that held.
ok() { echo "ok - $1 [$(_verifiche_tempo)]"; }

# male WHAT [WHY]: a check that failed.
male()
{
   echo "FAIL - $1${2:+: $2} [$(_verifiche_tempo)]"
   guasto=1
}

# fatale WHAT [WHY]: a failed check the rest of the scenario cannot go on without.
fatale()
{
   male "$@"
   exit 1
}

# controlla WHAT COMMAND...: the command's status as a check.
controlla()
{
   local messaggio=$1
   shift
   if "$@"; then ok "$messaggio"; else male "$messaggio"; fi
}

# fine: the end of the report, and of the scenario with its status.
fine()
{
   [ "$guasto" = 0 ] && echo "all checks passed" && exit 0
   exit 1
}
