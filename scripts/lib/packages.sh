# Debian packages the station needs to build, run and test.
VELMORA_PACKAGES="qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite libqt6sql6-psql
 qt6-declarative-dev qt6-translations-l10n libxlsxwriter-dev libcurl4-openssl-dev libsodium-dev
 libsqlite3-dev libpq-dev sqlite3 postgresql postgresql-client xvfb xauth imagemagick x11-apps poppler-utils
 fonts-dejavu-core build-essential cmake ninja-build pkg-config ccache lld libgtest-dev libgmock-dev
 libbenchmark-dev clang libclang-rt-14-dev"

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whatever of the package list is missing; quiet when all are there.
install_packages() {
    local missing=""
    for p in $VELMORA_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Eksik paketler kuruluyor:$missing"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

# Configures and builds into build/ (or $BUILD_DIR) with the tests and benchmarks, also where
# the folder was configured without them; extra arguments go to the configure step.
build_tree() {
    local dir="${BUILD_DIR:-$ROOT/build}"
    cmake -S "$ROOT" -B "$dir" -G Ninja -DBUILD_TESTING=ON "$@" >/dev/null
    cmake --build "$dir"
}

# Warnings are errors under CI (CI set) or when VELMORA_WERROR=1 asks for it; otherwise the
# build folder keeps what it was configured with.
werror_option() {
    case "${CI:-}" in
    "" | false | 0) [ "${VELMORA_WERROR:-}" = 1 ] && echo "-DVELMORA_WERROR=ON" ;;
    *) echo "-DVELMORA_WERROR=ON" ;;
    esac
    return 0
}
