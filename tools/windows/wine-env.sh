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
