# shellcheck shell=bash
# What every script needs. Sourcing this sets ROOT to the top of the repository.

set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/lib/packages.sh
source "$ROOT/scripts/lib/packages.sh"

# install_packages PURPOSE PACKAGE...: installs those that are missing, after saying which and why.
install_packages() {
    local purpose=$1 package missing=() as_root=()
    shift
    if ! command -v apt-get >/dev/null; then
        echo "This system has no apt. To $purpose, it needs what these Debian packages provide: $*" >&2
        return
    fi
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "To $purpose, these Debian packages will now be installed: ${missing[*]}" >&2
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "That needs root, and there is no sudo. As root, run: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    # apt and dpkg say a great deal; their words are kept back unless the installation fails.
    local log
    log=$(mktemp)
    echo "Installing; apt's output is shown only if it fails." >&2
    if ! { "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
        >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        echo "Installing ${missing[*]} failed." >&2
        exit 1
    fi
    rm -f "$log"
}

# configure PRESET ON|OFF: sets up build/PRESET with or without the tests. Tests, once on, stay on.
configure() {
    local preset=$1 tests=$2 dir="$ROOT/build/$1"
    if [[ ! -f $dir/build.ninja ]] || { [[ $tests == ON ]] && ! grep -q '^QUILLORY_TESTS:BOOL=ON' "$dir/CMakeCache.txt"; }; then
        cmake -S "$ROOT" --preset "$preset" -DQUILLORY_TESTS="$tests" --log-level=WARNING >/dev/null
    fi
}

# build PRESET [TARGET...]: builds the targets, or everything, in build/PRESET. The number of parallel jobs
# follows CMAKE_BUILD_PARALLEL_LEVEL when it is set, and ninja's own choice otherwise.
build() {
    local preset=$1 targets=()
    shift
    (($#)) && targets=(--target "$@")
    cmake --build "$ROOT/build/$preset" "${targets[@]}"
}

# build_with_tests PRESET [TARGET...]: installs what the tests need, then builds the targets, or everything.
build_with_tests() {
    local preset=$1
    shift
    install_packages "build and test Quillory" "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure "$preset" ON
    build "$preset" "$@"
}
