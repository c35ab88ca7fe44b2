# Sourced by the tests that act as a point-of-sale account of their own:
#   . throwaway_account.sh; throwaway_account NAME COMMAND...
# needs root and each COMMAND (useradd and the tool that switches to the user); run by anyone
# else the test is skipped (77). Makes $work (/tmp/NAME.XXXXXX, mode 0711) and a user $user
# (NAME's first letters and the folder's suffix $suffix) whose home is $work/home. On exit it
# stops the processes in $sims, removes the user, its group, the groups in $groups_made and
# $work.
sims=""
groups_made=""

throwaway_account() {
  account_test=$1
  shift
  for tool in useradd "$@"; do
    if [ "$(id -u)" -ne 0 ] || ! command -v "$tool" >/dev/null; then
      echo "$account_test: the test needs root with useradd and $*, to make a throwaway user" >&2
      exit 77
    fi
  done
  work=$(mktemp -d "/tmp/$account_test.XXXXXX")
  chmod 0711 "$work"
  suffix=$(printf %s "${work##*.}" | tr A-Z a-z)
  user=k$(printf %s "$account_test" | tr -cd a-z | cut -c1-4)$suffix
  trap throwaway_cleanup EXIT
  useradd --no-create-home --home-dir "$work/home" --shell /bin/sh "$user"
  mkdir -p "$work/home"
  chown "$user" "$work/home"
}

throwaway_cleanup() {
  for pid in $sims; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # A server of the user's may still be on its way out: the account goes regardless.
  if getent passwd "$user" >/dev/null; then userdel -f "$user" || echo "$account_test: user $user is left" >&2; fi
  for g in "$user" $groups_made; do
    if getent group "$g" >/dev/null; then groupdel "$g" || echo "$account_test: group $g is left" >&2; fi
  done
  rm -rf "$work"
}
