# Shared by the command-line checks: $1 is the game binary, $2 the source folder.
set -euo pipefail
GAME=$1
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*" >&2; exit 1; }
# The real interpreter behind any shim (a version manager's shim costs a start of its own on every
# call), found once.
PYTHON=$(command -v python3)
PYTHON=$("$PYTHON" -c 'import sys; print(sys.executable)' 2>/dev/null || echo "$PYTHON")
python3() { "$PYTHON" "$@"; }
