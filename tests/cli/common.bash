# Shared by the command-line checks: $1 is the game binary, $2 the source folder.
set -euo pipefail
GAME=$1
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*" >&2; exit 1; }
