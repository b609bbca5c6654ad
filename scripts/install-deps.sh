#!/usr/bin/env bash
# Installs what the build and the tests need and this machine lacks.
# Safe to run again: does nothing (and says nothing) when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools qt6-tools-dev
  qt6-image-formats-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev openssl
  clang libclang-rt-14-dev
  qtkeychain-qt6-dev gnome-keyring dbus dbus-bin libsecret-1-0
  p7zip-full
  catdoc unrtf docx2txt
  tidy chromium
  php-cli php-mysql mariadb-server curl
  wordpress wordpress-theme-twentytwentyone php-xml php-mbstring
  xvfb xauth xdotool x11-utils imagemagick
  fonts-dejavu-core fonts-liberation
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Node.js and npm come with the machine; the browser-test driver is kept
# beside the scripts that use it.
if ! command -v npm >/dev/null; then
  echo "npm is missing: install Node.js 20 with npm" >&2
  exit 1
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web="$root/testsupport/web"
if [ -f "$web/package.json" ] && [ ! -d "$web/node_modules/playwright-core" ]; then
  (cd "$web" && npm install --no-audit --no-fund --silent >/dev/null)
fi
