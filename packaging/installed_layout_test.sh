#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a user find there:
# the programs and nothing else in bin/, the resource folder, the desktop entries with their
# icons and metainfo (validated), the MIME package, the man page; then runs the installed
# corvane-cli, which must find its resources beside it on its own.
#
# usage: installed_layout_test.sh BUILD_FOLDER WITH_TRIMTAB(0|1)
# CORVANE_ICON_SIZES: the rendered icon sizes ("16 22 ... 256").
set -uo pipefail

build=$1
with_trimtab=$2
sizes=${CORVANE_ICON_SIZES:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

need_file() {
    [ -f "$prefix/$1" ] || fail "missing $1"
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

# --- programs ------------------------------------------------------------------------------------
programs="Corvane corvane-cli radiosim"
[ "$with_trimtab" = 1 ] && programs="$programs Trimtab"
expected=$(echo "$programs" | tr ' ' '\n' | sort)
found=$(ls "$prefix/bin" | sort)
[ "$found" = "$expected" ] || fail "bin/ holds [$(echo $found)], expected [$(echo $expected)]"
for program in $programs; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# --- resource folder -----------------------------------------------------------------------------
resources=share/corvane
for file in Version.ini language/english.ini language/chinese.ini StartE.jpg StartC.jpg \
            help/en/index.html help/zh/index.html; do
    need_file "$resources/$file"
done
for band in 0 1 2; do
    template=$prefix/$resources/Z740E_$band.dat
    [ "$(stat -c %s "$template" 2>/dev/null)" = 2019 ] || fail "$resources/Z740E_$band.dat is not a 2019-byte data file"
done
[ -e "$prefix/$resources/.gitkeep" ] && fail "$resources/.gitkeep was installed"

# --- desktop entries, icons, metainfo ------------------------------------------------------------
png_size_is() { # file size
    file -b "$1" | grep -q "^PNG image data, $2 x $2,"
}
desktop_programs="Corvane"
[ "$with_trimtab" = 1 ] && desktop_programs="$desktop_programs Trimtab"
for program in $desktop_programs; do
    id=org.corvane.$program
    entry=share/applications/$id.desktop
    need_file "$entry"
    desktop-file-validate "$prefix/$entry" || fail "$entry does not validate"
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/$entry")
    [ -x "$prefix/bin/$exec_program" ] || fail "$entry starts '$exec_program', which is not installed"
    [ "$(sed -n 's/^Icon=//p' "$prefix/$entry")" = "$id" ] || fail "$entry names another icon than $id"
    grep -q "^Name\[zh_CN\]=" "$prefix/$entry" && grep -q "^Comment\[zh_CN\]=" "$prefix/$entry" ||
        fail "$entry has no Chinese name or comment"

    need_file "share/icons/hicolor/scalable/apps/$id.svg"
    for size in $sizes; do
        icon=share/icons/hicolor/${size}x${size}/apps/$id.png
        need_file "$icon"
        png_size_is "$prefix/$icon" "$size" || fail "$icon is not $size x $size pixels"
        # The window icon is the same rendering.
        cmp -s "$prefix/$icon" "$prefix/$resources/icons/$(echo "$program" | tr A-Z a-z)-$size.png" ||
            fail "$icon differs from the window icon of that size"
    done

    metainfo=share/metainfo/$id.metainfo.xml
    need_file "$metainfo"
    appstreamcli validate --no-net "$prefix/$metainfo" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; fail "$metainfo does not validate"; }
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
        fail "$metainfo does not launch $id.desktop"
done

# --- MIME type of the data files ------------------------------------------------------------------
need_file share/mime/packages/corvane.xml
mime_type=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$prefix/share/applications/org.corvane.Corvane.desktop")
grep -q "<mime-type type=\"$mime_type\">" "$prefix/share/mime/packages/corvane.xml" ||
    fail "the MIME package does not declare $mime_type, which Corvane's entry opens"
cp -r "$prefix/share/mime" "$work/mime"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database refuses the MIME package"
grep -qi "warning\|error" "$work/mime.log" && { cat "$work/mime.log" >&2; fail "update-mime-database warns"; }

# --- man page -------------------------------------------------------------------------------------
man_page=$prefix/share/man/man1/corvane-cli.1.gz
if gzip -t "$man_page" 2>/dev/null; then
    zcat "$man_page" | grep -q '^\.TH CORVANE-CLI "\?1' || fail "corvane-cli.1 has no CORVANE-CLI(1) title"
    for word in dump info "Exit codes" CORVANE_RESOURCE_DIR; do
        zcat "$man_page" | grep -q "$word" || fail "corvane-cli.1 does not mention $word"
    done
else
    fail "share/man/man1/corvane-cli.1.gz is missing or not gzip"
fi

# --- the installed corvane-cli finds its resources -------------------------------------------------
run_cli() { # program arguments... ; stdout to $work/out, stderr to $work/err
    env -u CORVANE_RESOURCE_DIR HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        "$@" >"$work/out" 2>"$work/err"
}
run_cli "$prefix/bin/corvane-cli" --help || fail "installed corvane-cli --help exits with $?"
grep -q "^Usage: corvane-cli" "$work/out" || fail "installed corvane-cli --help prints no usage"
run_cli "$prefix/bin/corvane-cli" dump "$prefix/$resources/Z740E_2.dat" || fail "installed dump exits with $?"
grep -q 'modelCode *"Z740E"' "$work/out" || fail "installed dump does not show the template's model code"
# Without its version table the tool would ask (and answer) the version question on stderr.
[ -s "$work/err" ] && { cat "$work/err" >&2; fail "installed dump wrote to stderr: its resources were not found"; }
# The same program away from its resources does ask: the check above can tell the difference.
mkdir -p "$work/elsewhere/bin"
cp "$prefix/bin/corvane-cli" "$work/elsewhere/bin/"
run_cli "$work/elsewhere/bin/corvane-cli" dump "$prefix/$resources/Z740E_2.dat"
[ -s "$work/err" ] || fail "a corvane-cli without resources was silent: the resource check proves nothing"

if [ "$failures" -gt 0 ]; then
    echo "installed layout: $failures failure(s)" >&2
    exit 1
fi
echo "installed layout: every check passed"
