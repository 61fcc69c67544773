# Shared by scripts/play and scripts/test: installs what is missing, then configures and builds.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libssl-dev zlib1g-dev
  libfmt-dev libspdlog-dev libcli11-dev libfontconfig-dev
  fonts-noto-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 time jq
  xvfb xdotool imagemagick x11-utils xfonts-base python3-matplotlib
  dpkg-dev desktop-file-utils appstream help2man librsvg2-bin
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  # Two set-ups at once (two worktrees, or a test and a play) take turns instead of failing on
  # dpkg's lock: one flock for our own runs, and apt waits for anybody else's.
  (
    flock -w 1800 9 || { echo "another set-up held the install lock for 30 minutes" >&2; exit 1; }
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
      --no-install-recommends "${missing[@]}"
  ) 9>"${TMPDIR:-/tmp}/tamblor-install.lock"
}

configure() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# Everything: the game, tests, benchmarks and tools.
build() {
  configure "$@"
  cmake --build "$BUILD_DIR" -j "$(nproc 2>/dev/null || echo 2)"
}

# Only the named targets (and what they need), e.g. the game alone for scripts/play.
build_targets() {
  configure
  cmake --build "$BUILD_DIR" -j "$(nproc 2>/dev/null || echo 2)" --target "$@"
}
