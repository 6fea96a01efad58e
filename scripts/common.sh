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
