# Shared by the scripts beside it. Sourcing it moves to the root of the checkout.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_packages GROUP...: installs what is missing of those groups of scripts/packages.
install_packages() {
  local wanted missing=() package
  wanted=$(awk -v groups=" $* " 'index(groups, " " $1 " ") { $1 = ""; print }' scripts/packages)
  if ! command -v apt-get >/dev/null; then
    [[ -n ${QELUTILS_PACKAGES_PRESENT:-} ]] && return
    echo "There is no apt-get here. Install your system's equivalents of these Debian packages," >&2
    echo "then run this again with QELUTILS_PACKAGES_PRESENT=1:" $wanted >&2
    exit 1
  fi
  for package in $wanted; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  local as_root=(env DEBIAN_FRONTEND=noninteractive)
  ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# fetch_sources FOLDER PACKAGE=VERSION...: unpacks Debian's source packages of those versions into
# FOLDER. apt-get source needs the source entries of the machine's own Debian archives; where apt
# has none, they are added as a copy of the archives that it already uses, with the type changed.
fetch_sources() {
  local folder=$1
  shift
  if ! apt-get source --print-uris -qq "$1" >/dev/null 2>&1; then
    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    echo "Adding the source entries of the Debian archives that apt already uses"
    # A machine lists its Debian archives in debian.sources, or in the one-line form of sources.list.
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${as_root[@]}" tee /etc/apt/sources.list.d/qelutils-deb-src.sources >/dev/null
    else
      sed -n 's/^deb[[:blank:]]/deb-src /p' /etc/apt/sources.list |
        "${as_root[@]}" tee /etc/apt/sources.list.d/qelutils-deb-src.list >/dev/null
    fi
    "${as_root[@]}" apt-get update -qq
  fi
  (cd "$folder" && apt-get source "$@")
}
