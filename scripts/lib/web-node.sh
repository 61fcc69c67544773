# The browser tests' node packages (puppeteer-core: the DevTools protocol only, no browser of its
# own), installed from the npm registry once per version of tests/web/package.json, outside the clone.
web_node_modules_dir() {
  local root=$1
  echo "$WEB_CACHE/npm-$(sha256sum "$root/tests/web/package.json" | cut -c1-12)/node_modules"
}

ensure_web_node_modules() {
  local root=$1 dir
  dir=$(dirname "$(web_node_modules_dir "$root")")
  [[ -f $dir/.complete ]] && return 0
  mkdir -p "$dir"
  cp "$root/tests/web/package.json" "$dir/"
  (cd "$dir" && npm install --no-audit --no-fund --loglevel=error >"$dir/install.log" 2>&1) ||
    { echo "scripts/web: npm install failed:" >&2; tail -20 "$dir/install.log" >&2; return 1; }
  touch "$dir/.complete"
}
