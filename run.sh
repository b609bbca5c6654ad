#!/usr/bin/env bash
# ./run.sh PROGRAM : installs what is missing, builds, and starts that program.
set -euo pipefail
cd "$(dirname "$0")"
programs=(tovik-copy tovik-info tovik-directory tovik-forum tovik-optin tovik-simvo tovik-coupon)

usage() {
  echo "usage: ./run.sh PROGRAM" >&2
  echo "programs: ${programs[*]}" >&2
  exit 2
}

[ $# -ge 1 ] || usage
program="$1"
shift
known=0
for p in "${programs[@]}"; do [ "$p" = "$program" ] && known=1; done
[ $known = 1 ] || usage

./scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build build --target "$program"; then
  echo "$program could not be built" >&2
  exit 1
fi
exec "build/dist/$program/$program" "$@"
