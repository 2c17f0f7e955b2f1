# Building the libraries of a cross build (Windows, WebAssembly) from Debian's source packages
# of the versions that the Linux build uses, into one prefix. Sourced by a lane's build-deps.sh,
# which first calls
#   deps_init PREFIX TOOLCHAIN-FILE [CMAKE-OPTION...]
# (the options go to every CMake project that build_cmake configures) and then builds what it
# needs with fetch_source, build_cmake, build_googletest and build_stb. A library already built
# from the same source version by the same scripts, toolchain file and compiler is not built
# again.
# apt-get source needs the deb-src entries of tools/deps/deb-src.sh.

# deps_init PREFIX TOOLCHAIN-FILE COMPILER [CMAKE-OPTION...]
deps_init() {
  prefix=$(mkdir -p "$1" && cd "$1" && pwd)
  toolchain=$2
  local compiler=$3
  shift 3
  deps_cmake_options=("$@")
  # What a build depends on besides the source: the lane's script ($0), this one, the toolchain
  # file and the compiler's version.
  toolchain_id=$({ cat "$0" "${BASH_SOURCE[0]}" "$toolchain" && "$compiler" --version; } |
    sha256sum | cut -c1-12)
  jobs=$(($(nproc) < 2 ? $(nproc) : 2))
  sources=$prefix/src
  stamps=$prefix/stamps
  mkdir -p "$sources" "$stamps"
}

upstream_of() { sed -e 's/^[0-9]*://' -e 's/-[^-]*$//' <<<"$1"; }

# The source versions to try for an installed binary package: its own first, then the other
# Debian revisions of the same upstream version that the archive lists, nearest first. The
# archive keeps only the current revisions, so a machine that has not upgraded since a
# security update finds its own revision gone; a neighbouring revision of the same upstream
# release differs only by Debian's patches.
candidate_versions() {
  local source=$1 installed=$2 version
  echo "$installed"
  apt-cache showsrc --only-source "$source" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
    while read -r version; do
      [[ $version != "$installed" && $(upstream_of "$version") == $(upstream_of "$installed") ]] ||
        continue
      if dpkg --compare-versions "$version" gt "$installed"; then echo "0 $version"; else echo "1 $version"; fi
    done | sort -k1,1 -k2,2V | awk '{print $2}'
}

# Unpacks the source package of an installed binary package under $sources; prints
# "SOURCE VERSION DIRECTORY".
fetch_source() {
  local binary=$1 source installed version directory
  read -r source installed < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$binary")
  for version in $(candidate_versions "$source" "$installed"); do
    directory=$sources/$source-$version
    if [[ ! -e $directory/.unpacked ]]; then
      rm -rf "$directory" "$directory.tmp"
      mkdir -p "$directory.tmp"
      (cd "$directory.tmp" && apt-get source -qq "$source=$version" >"$directory.log" 2>&1) || {
        rm -rf "$directory.tmp"
        continue
      }
      mv "$directory.tmp"/*/ "$directory"
      rm -rf "$directory.tmp"
      touch "$directory/.unpacked"
    fi
    [[ $version == "$installed" ]] ||
      echo "NOTE: $source $installed (installed) is no longer in the archive; using the source of $version" >&2
    echo "$source $version $directory"
    return
  done
  echo "fetch_source: no source of $source $installed in the archive (tools/deps/deb-src.sh)" >&2
  return 1
}

# Whether a library is built already; says so.
#   built_already NAME STAMP
built_already() {
  [[ -e $stamps/$2-$toolchain_id ]] || return 1
  echo "$1: built already ($2)"
}

# Runs a library's build steps with their output in a log, which is shown when they fail, and
# stamps the library as built when they pass.
#   run_build NAME STAMP COMMAND...
# COMMAND is typically a function of the caller; it runs where `set -e` does not hold, so it
# chains its steps with &&.
run_build() {
  local name=$1 stamp=$stamps/$2-$toolchain_id
  shift 2
  echo "$name: building"
  mkdir -p "$prefix/build"
  local log=$prefix/build/$name.log
  if ! "$@" >"$log" 2>&1; then
    tail -30 "$log" >&2
    return 1
  fi
  touch "$stamp"
}

# Configures, builds and installs one CMake project into the prefix, unless built already.
#   build_cmake NAME STAMP SOURCE-DIR CMAKE-OPTION...
build_cmake() {
  local name=$1 stamp=$2
  built_already "$name" "$stamp" && return
  run_build "$name" "$stamp" cmake_steps "$name" "$@"
}

cmake_steps() {
  local name=$1 source_dir=$3 build_dir=$prefix/build/$1
  shift 3
  rm -rf "$build_dir" &&
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${deps_cmake_options[@]}" \
      -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
    cmake --build "$build_dir" -j "$jobs" &&
    cmake --install "$build_dir" &&
    rm -rf "$build_dir"
}

# GoogleTest from the sources that Debian's googletest package installs.
#   build_googletest [CMAKE-OPTION...]
build_googletest() {
  build_cmake googletest "googletest-$(dpkg-query -W -f='${Version}' googletest)" \
    /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON "$@"
}

# The tests' reference decoder stb_image, compiled from the headers that libstb-dev installs
# (stb is a set of headers; Debian's libstb is their implementations compiled), with a
# pkg-config file like Debian's.
build_stb() {
  local headers version
  headers=$(dirname "$(dpkg-query -L libstb-dev | grep '/stb_image\.h$')")
  version=$(dpkg-query -W -f='${Version}' libstb-dev)
  local stb_source=$sources/stb
  mkdir -p "$stb_source" "$prefix/include" "$prefix/lib/pkgconfig"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' >"$stb_source/stb_image.c"
  cat >"$stb_source/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.25)
project(stb C)
add_library(stb STATIC stb_image.c)
target_include_directories(stb PRIVATE "${STB_HEADERS}")
install(TARGETS stb ARCHIVE DESTINATION lib)
END
  build_cmake stb "stb-$version" "$stb_source" -DSTB_HEADERS="$headers"
  ln -sfn "$headers" "$prefix/include/stb"
  cat >"$prefix/lib/pkgconfig/stb.pc" <<END
prefix=$prefix
includedir=\${prefix}/include/stb
libdir=\${prefix}/lib

Name: stb
Description: stb_image, from libstb-dev's headers
Version: $version
Libs: -L\${libdir} -lstb
Cflags: -I\${includedir}
END
}
