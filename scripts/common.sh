# Shared by scripts/run, scripts/test and scripts/format. Leaves the shell in the project's root.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "Not a Debian system: install the equivalents of scripts/packages.txt yourself." >&2
        return
    fi
    local package missing=() as_root=()
    for package in $(grep -v '^#' scripts/packages.txt); do
        # npm may come from outside Debian, and Debian's package would then conflict with it.
        if [[ $package == npm ]] && command -v npm >/dev/null; then continue; fi
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

cpp_files() {
    find Classes jni engine host server tools tests bench \( -name '*.h' -o -name '*.cpp' \) -print0
}
