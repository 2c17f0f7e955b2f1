#!/usr/bin/env bash
# Makes the libraries of a cross build's lane (windows, web) ready: installs the lane's Debian
# packages that are missing (tools/LANE/debian-packages.txt), makes Debian's source packages
# reachable (tools/deps/deb-src.sh), and builds the libraries into PREFIX, once
# (tools/LANE/build-deps.sh). Runs that share PREFIX take turns.
#   tools/deps/ready.sh LANE PREFIX
set -euo pipefail
cd "$(dirname "$0")/../.."
lane=$1
prefix=$2
tools/setup-debian.sh "tools/$lane/debian-packages.txt"
tools/deps/deb-src.sh
start=$(date +%s)
mkdir -p "$prefix"
flock "$prefix/.lock" "tools/$lane/build-deps.sh" "$prefix"
echo "libraries for the $lane build ready in $(($(date +%s) - start)) s"
