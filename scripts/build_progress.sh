# build_with_progress LOG LABEL COMMAND...: runs a build command with all its output added to LOG
# and one line of progress on the screen: Ninja's "[done/total] what" lines become
# "Building LABEL: done/total", rewritten in place on a terminal, and a line for every tenth of
# the build elsewhere. Its status is the command's. Sourced by setup.sh and install.sh.
build_with_progress() {
  bwp_log=$1
  bwp_label=$2
  shift 2
  bwp_status=$(mktemp)
  bwp_tty=0
  [ -t 1 ] && bwp_tty=1
  { "$@" 2>&1 && echo 0 >"$bwp_status" || echo $? >"$bwp_status"; } | awk -v file="$bwp_log" -v label="$bwp_label" -v tty="$bwp_tty" '
    BEGIN { shown = -1 }
    { print >> file; fflush(file) }
    # Ninja first re-checks the globbed folders ("[0/2]"), then counts the build anew: progress
    # is shown from the first step done of each count.
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      if (n[1] == 0) next
      if (n[2] != total) { total = n[2]; shown = -1 }
      if (tty) { printf "\rBuilding %s: %s/%s", label, n[1], n[2]; fflush() }
      else if (n[2] > 0 && int(n[1] * 10 / n[2]) > shown) {
        shown = int(n[1] * 10 / n[2]); print "Building " label ": " n[1] "/" n[2]; fflush()
      }
      seen = 1
    }
    END { if (tty && seen) printf "\n" }'
  bwp_code=$(cat "$bwp_status")
  rm -f "$bwp_status"
  return "${bwp_code:-1}"
}
