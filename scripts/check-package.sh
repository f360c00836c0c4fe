#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it into the system: its file list
# and dependencies, then the programs extracted into a temporary folder. The extracted
# corvane-cli runs and dumps an extracted template; the extracted Corvane, started under Xvfb
# with a data file on its command line, shows a main window whose title names the file and
# which carries the window icon.
set -uo pipefail
cd "$(dirname "$0")/.."

# Under Xvfb (see below): start Corvane, wait (bounded) for its window, check it, end it.
if [ "${1:-}" = --in-display ]; then
    corvane=$2
    data_file=$3
    expected_title=$4
    icon_sizes=$5 # "16x16 22x22 ...", sorted
    "$corvane" "$data_file" &
    corvane_pid=$!
    pattern=$(printf '^%s$' "$(printf '%s' "$expected_title" | sed 's/[][\\.^$*+?(){}|]/\\&/g')")
    window=
    for _ in $(seq 600); do # at most about a minute
        window=$(xdotool search --name "$pattern" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        kill -0 "$corvane_pid" 2>/dev/null || break
        sleep 0.1
    done
    status=0
    if [ -z "$window" ]; then
        echo "FAIL: no window titled '$expected_title' appeared" >&2
        xdotool search --name . getwindowname %@ >&2 2>/dev/null
        status=1
    else
        title=$(xdotool getwindowname "$window")
        [ "$title" = "$expected_title" ] || { echo "FAIL: window title '$title'" >&2; status=1; }
        # The window icon is the application icon: the same set of sizes as the installed one.
        window_sizes=$(xprop -len 4000000 -id "$window" _NET_WM_ICON |
                       sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort | tr '\n' ' ')
        [ "${window_sizes% }" = "$icon_sizes" ] ||
            { echo "FAIL: window icon sizes [$window_sizes], application icon [$icon_sizes]" >&2; status=1; }
    fi
    kill "$corvane_pid" 2>/dev/null
    wait "$corvane_pid" 2>/dev/null
    exit $status
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

deb=$(scripts/build-package.sh) || { echo "FAIL: the package did not build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- contents and dependencies -------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
programs="Corvane corvane-cli radiosim"
[ -x build/bin/Trimtab ] && programs="$programs Trimtab"
expected="./usr/share/corvane/Version.ini ./usr/share/corvane/Z740E_2.dat
          ./usr/share/corvane/language/chinese.ini ./usr/share/corvane/icons/corvane-48.png
          ./usr/share/applications/org.corvane.Corvane.desktop
          ./usr/share/metainfo/org.corvane.Corvane.metainfo.xml
          ./usr/share/icons/hicolor/scalable/apps/org.corvane.Corvane.svg
          ./usr/share/icons/hicolor/48x48/apps/org.corvane.Corvane.png
          ./usr/share/mime/packages/corvane.xml ./usr/share/man/man1/corvane-cli.1.gz"
if [ -x build/bin/Trimtab ]; then
    expected="$expected ./usr/share/applications/org.corvane.Trimtab.desktop
              ./usr/share/icons/hicolor/48x48/apps/org.corvane.Trimtab.png"
fi
for path in $expected; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
listed_programs=$(sed -n 's|^\./usr/bin/\(.\+\)$|\1|p' "$work/contents" | sort)
[ "$listed_programs" = "$(echo "$programs" | tr ' ' '\n' | sort)" ] ||
    fail "usr/bin holds [$(echo $listed_programs)], expected [$programs]"
grep -v '^\./usr/' "$work/contents" | grep -qvx '\./' && fail "the package installs outside /usr"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends ($depends) lacks $library"
done
[[ "$depends" == *-dev* ]] && fail "Depends ($depends) names a development package"

# --- the extracted programs ----------------------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 LC_ALL=C.UTF-8
unset CORVANE_RESOURCE_DIR CORVANE_CONFIG_DIR QT_QPA_PLATFORM
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

"$root/usr/bin/corvane-cli" --help >"$work/out" 2>"$work/err" || fail "extracted corvane-cli --help failed"
grep -q "^Usage: corvane-cli" "$work/out" || fail "extracted corvane-cli --help prints no usage"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/Corvane" --help >"$work/out" 2>/dev/null ||
    fail "extracted Corvane --help failed"
grep -q "^Usage: Corvane" "$work/out" || fail "extracted Corvane --help prints no usage"
"$root/usr/bin/corvane-cli" dump "$root/usr/share/corvane/Z740E_2.dat" >"$work/out" 2>"$work/err" ||
    fail "extracted corvane-cli dump failed"
grep -q 'modelCode *"Z740E"' "$work/out" || fail "extracted dump does not show the template"
[ -s "$work/err" ] && { cat "$work/err" >&2; fail "extracted dump wrote to stderr: no resources found"; }

cp "$root/usr/share/corvane/Z740E_2.dat" "$work/radio1.dat"
icon_sizes=$(ls "$root/usr/share/icons/hicolor" | grep -x '[0-9]*x[0-9]*' | sort | tr '\n' ' ')
xvfb-run -a -s "-screen 0 1280x1024x24" "$PWD/scripts/check-package.sh" --in-display \
    "$root/usr/bin/Corvane" "$work/radio1.dat" "Corvane[ZT740-16:400 - 480 MHz][File Name:radio1.dat]" \
    "${icon_sizes% }" ||
    fail "the extracted Corvane, started with a data file, failed its window checks"

if [ "$failures" -gt 0 ]; then
    echo "package check: $failures failure(s)" >&2
    exit 1
fi
echo "package check: $(basename "$deb") passed every check"
