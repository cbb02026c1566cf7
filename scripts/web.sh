#!/usr/bin/env bash
# Builds TurfDash for the browser (installing what is missing) into build/web/site/ and serves
# that folder on http://127.0.0.1:8080/ until Ctrl-C; PORT sets another port. The site is static:
# each file has its brotli (.br) and gzip (.gz) copy beside it, which scripts/serve_site.py sends
# to a browser that accepts them; any web server that does the same can serve build/web/site/.
#   scripts/web.sh          build and serve
#   scripts/web.sh build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
cmake --preset web >/dev/null
cmake --build --preset web
[[ "${1:-}" == "build" ]] && exit 0

port=${PORT:-8080}
echo "TurfDash is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 scripts/serve_site.py build/web/site "$port"
