# shellcheck shell=bash
# Sourced: the environment of every Wine process of ours, in the prefix given.
#   . tools/windows/wine-env.sh; cp_wine_env PREFIX
# No debug chatter; no Mono or Gecko installer (mscoree, mshtml) and no menu entries in the
# user's desktop (winemenubuilder); the Chinese locale, so that Wine runs as a Chinese Windows
# (code page 936, Chinese texts in its own dialogs).
cp_wine_env() {
  export WINEPREFIX=$1
  export WINEARCH=win64
  export WINEDEBUG=${CP_WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  unset WINELOADER
}

# Runs the given executable (by file name) in a virtual desktop of this name and size
# (1366x768): Wine's per-program setting, so that `wine PROGRAM` itself waits for the program
# and returns its exit code. Needs cp_wine_env first.
#   cp_wine_virtual_desktop captcha-prank.exe NAME SIZE
cp_wine_virtual_desktop() {
  local settings
  settings=$(mktemp --suffix=.reg)
  printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
    "[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$1\\Explorer]" "\"Desktop\"=\"$2\"" '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' "\"$2\"=\"$3\"" >"$settings"
  wine regedit /S "$(winepath -w "$settings")" >/dev/null 2>&1
  rm -f "$settings"
}
