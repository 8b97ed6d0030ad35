# What ./play and ./check share. Sourced, with $root set to the project's folder.
# shellcheck shell=bash disable=SC2154

# packages_of GROUP...
packages_of() {
    awk -v wanted=" $* " '/^\[/ { on = index(wanted, " " substr($1, 2, length($1) - 2) " "); next } on && /^[a-z]/' \
        "$root/scripts/packages.txt"
}

# install_missing GROUP...: names and installs those packages of the groups that the machine lacks.
install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: see to the equivalents of scripts/packages.txt yourself." >&2
        return
    fi
    local wanted missing as_root=()
    mapfile -t wanted < <(packages_of "$@")
    mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -vxFf <(
        dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null | sed -n 's/^installed //p'))
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300)
    "${apt[@]}" update >&2 || echo "Going on with the package lists as they are." >&2
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: one at a time, because every preset bakes into build/Resources.
build() (
    preset=$1
    shift
    cd "$root" || exit
    mkdir -p build
    exec 9>build/lock
    flock 9
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING || exit
    ninja -C "build/$preset" "$@"
)
