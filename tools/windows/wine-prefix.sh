#!/usr/bin/env bash
# Makes a Wine prefix ready for our programs without a question asked (no Mono or Gecko
# installer, no window while it is made):
#   tools/windows/wine-prefix.sh DIR [headless]
# A headless prefix (the tests' under ctest) draws its windows with Wine's null display driver,
# so that programs make and paint windows where there is no X display.
# A 64-bit prefix in the Chinese locale (generated here if the system lacks it), with Wine's
# own fonts (fonts-wine: Tahoma, and Marlett for the caption buttons) and Chinese fonts for the
# faces of a Chinese Windows: "宋体", "微软雅黑" and "楷体" are Debian's AR PL UMing,
# WenQuanYi Micro Hei and AR PL UKai, and the faces of dialogs, message boxes and captions (MS
# Shell Dlg, Tahoma, Segoe UI, ...) take the characters they lack from WenQuanYi Micro Hei.
# A prefix made by this version of the script is left as it is; parallel calls wait for the one
# that makes it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
dir=$(cd "$1" && pwd)
mode=${2:-display}

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

# Wine takes its locale from the C library, which knows only the generated ones.
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' && return
  if grep -q '^# *zh_CN.UTF-8 UTF-8' /etc/locale.gen; then
    "${sudo[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'zh_CN.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" locale-gen >/dev/null
}

# Windows names for the stand-ins, as Wine font replacements: programs find and enumerate them
# like installed fonts.
readonly -a replacements=(
  "宋体=AR PL UMing CN" "SimSun=AR PL UMing CN" "新宋体=AR PL UMing CN" "NSimSun=AR PL UMing CN"
  "微软雅黑=WenQuanYi Micro Hei" "Microsoft YaHei=WenQuanYi Micro Hei"
  "Microsoft YaHei UI=WenQuanYi Micro Hei"
  "楷体=AR PL UKai CN" "KaiTi=AR PL UKai CN" "楷体_GB2312=AR PL UKai CN" "KaiTi_GB2312=AR PL UKai CN"
)
# The dialog faces as a Chinese Windows maps them.
readonly -a substitutes=("MS Shell Dlg=SimSun" "MS Shell Dlg 2=Tahoma")
# Faces without Chinese characters that Wine's dialogs, message boxes and captions use, and
# where their Chinese characters come from.
readonly -a linked=("Tahoma" "Segoe UI" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"
  "MS Sans Serif" "Arial" "Times New Roman" "Courier New" "Lucida Console")
readonly link_target="wqy-microhei.ttc,WenQuanYi Micro Hei"

# A REG_MULTI_SZ value of one string as regedit reads it: UTF-16LE bytes in hex, two NULs.
multi_sz() {
  printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -s ' \n' ',' |
    sed -e 's/^,//' -e 's/,*$/,00,00,00,00/'
}

font_registry() {
  local entry
  echo 'Windows Registry Editor Version 5.00'
  echo
  echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
  for entry in "${replacements[@]}"; do echo "\"${entry%%=*}\"=\"${entry#*=}\""; done
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]'
  for entry in "${substitutes[@]}"; do echo "\"${entry%%=*}\"=\"${entry#*=}\""; done
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
  for entry in "${linked[@]}"; do echo "\"$entry\"=hex(7):$(multi_sz "$link_target")"; done
  echo
  # No debugger for a program that crashes: it ends at once with a non-zero exit code, where
  # winedbg would end it with 0 or, without a display, wait for its crash dialog.
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]'
  echo '"Debugger"=""'
  echo
  echo '[HKEY_CURRENT_USER\Software\Wine\Drivers]'
  if [[ $mode == headless ]]; then echo '"Graphics"="null"'; else echo '"Graphics"=-'; fi
}

# Wine does not look into fonts-wine's folder by itself: its fonts go into C:\windows\Fonts.
link_wine_fonts() {
  local fonts=$dir/drive_c/windows/Fonts font
  mkdir -p "$fonts"
  dpkg-query -L fonts-wine | grep -i '\.ttf$' | while read -r font; do
    ln -sf "$font" "$fonts/"
  done
}

ensure_locale
. "$here/wine-env.sh"
cp_wine_env "$dir"

exec 9>"$dir/.lock"
flock 9
ready=$dir/.ready-$mode
[[ -e $ready && $ready -nt "$here/wine-prefix.sh" ]] && exit 0

# Wine links the user folders of a new prefix (Documents, Pictures, ...) into the home of
# whoever makes it; made with an empty home instead, the links become folders of the prefix's
# own, so that nothing the programs save lands in a real home.
own_user_folders() {
  local link
  find "$dir/drive_c/users" -mindepth 2 -maxdepth 2 -type l -lname "$1*" | while read -r link; do
    rm "$link"
    mkdir "$link"
  done
}

home=$dir/.home
mkdir -p "$home"
# No display while the prefix is made: no window.
HOME=$home env -u DISPLAY wineboot --init >/dev/null 2>&1
own_user_folders "$home"
link_wine_fonts
font_registry | iconv -f UTF-8 -t UTF-16 >"$dir/fonts.reg"
HOME=$home env -u DISPLAY wine regedit /S "$dir/fonts.reg" >/dev/null 2>&1
wineserver -w
rm -rf "$home"
rm -f "$dir"/.ready*
touch "$ready"
