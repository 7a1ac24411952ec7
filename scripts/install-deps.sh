#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need, when missing,
# and generates the German and Turkish locales the locale tests run under.
set -euo pipefail
packages=(cmake ninja-build g++ clang qt6-base-dev qt6-charts-dev libgl-dev libexpat1-dev
          libxcb1-dev libxcb-shape0-dev pkg-config libgtest-dev libbenchmark-dev
          fonts-liberation2 poppler-utils locales xvfb xdotool dbus-daemon libarchive-dev
          shared-mime-info desktop-file-utils appstream dpkg-dev file libsqlite3-dev zlib1g-dev
          xdg-utils libfile-mimeinfo-perl libglib2.0-bin lintian strace "$@")
missing=()
# A package whose triggers have not run yet is installed all the same.
for p in "${packages[@]}"; do
  case $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) in
    "install ok installed" | "install ok triggers-pending" | "install ok triggers-awaited") ;;
    *) missing+=("$p") ;;
  esac
done
SUDO=""; [[ $(id -u) -eq 0 ]] || SUDO=sudo
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  # Another apt (an unattended upgrade) may hold the dpkg lock for a while: wait for it.
  $SUDO apt-get update -qq -o DPkg::Lock::Timeout=120
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=120 "${missing[@]}" >/dev/null
fi

# locale -a spells them in lower case without the hyphen: de_DE.utf8.
wanted=()
for l in de_DE tr_TR; do
  locale -a | grep -qx "$l.utf8" || wanted+=("$l")
done
if ((${#wanted[@]})); then
  echo "Generating locales: ${wanted[*]}"
  for l in "${wanted[@]}"; do
    $SUDO sed -i "s/^# *\($l\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
  done
  $SUDO locale-gen >/dev/null
fi
