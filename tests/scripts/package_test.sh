#!/usr/bin/env bash
# The Debian package, made by cpack from a build: its name, its control fields
# (with the Qt libraries dpkg-shlibdeps found), its files, its scripts, and its
# desktop entry and metainfo as the desktop's and the software centre's
# validators read them. Then the same entry from cmake --install elsewhere runs
# the launcher there. Skips (77) where the tools are missing.
#   package_test.sh <build folder> <version>
set -euo pipefail
build=$(cd "${1:?usage: package_test.sh <build folder> <version>}" && pwd)
version=${2:?usage: package_test.sh <build folder> <version>}
for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$work/out/stridewise_${version}_${arch}.deb"
[[ -f $deb ]] || { echo "FAIL: no $(basename "$deb") in:"; ls "$work/out"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == stridewise ]] || fail "Package is \"$(field Package)\""
[[ $(field Version) == "$version" ]] || fail "Version is \"$(field Version)\""
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is \"$(field Architecture)\""
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Section) ]] || fail "no Section"
depends=$(field Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6printsupport6 libexpat1 qt6-qpa-plugins; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for path in usr/bin/stridewise usr/bin/stridewise-launch usr/lib/stridewise/libstridewise-drawing.so \
            usr/share/stridewise/Rezured.dat usr/share/stridewise/Health.dat usr/share/stridewise/STW.WRI \
            usr/share/applications/stridewise.desktop usr/share/icons/hicolor/scalable/apps/stridewise.svg \
            usr/share/mime/packages/stridewise-mime.xml usr/share/metainfo/stridewise.metainfo.xml; do
  grep -qx "\./$path" "$work/contents" || fail "the package lacks /$path"
done
# Nothing of the build's own: no test programs, no build paths.
others=$(grep -v '/$' "$work/contents" | grep -vE '^\./usr/(bin/stridewise(-launch)?|lib/stridewise/|share/)' || true)
[[ -z $others ]] || fail "the package holds more than the program's files:"$'\n'"$others"

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
  [[ -x $work/control/$script ]] || { fail "no executable $script"; continue; }
  sh -n "$work/control/$script" || fail "$script is not a shell script sh reads"
  for tool in update-mime-database update-desktop-database; do
    grep -q "$tool" "$work/control/$script" || fail "$script does not run $tool"
  done
done

entry="$work/root/usr/share/applications/stridewise.desktop"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || { fail "desktop-file-validate:"; cat "$work/validate.log"; }
exec_line=$(grep '^Exec=' "$entry")
[[ $exec_line == "Exec=/usr/bin/stridewise-launch %F" ]] || fail "the package's entry has $exec_line"
metainfo="$work/root/usr/share/metainfo/stridewise.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { fail "appstreamcli validate:"; cat "$work/appstream.log"; }
# The software centre offers the program for the file types its entry opens.
entry_types=$(grep '^MimeType=' "$entry" | cut -d= -f2 | tr ';' '\n' | sed '/^$/d' | sort)
offered=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo" | sort)
[[ $entry_types == "$offered" ]] || fail "the metainfo provides"$'\n'"$offered"$'\n'"but the entry opens"$'\n'"$entry_types"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names no release $version"
grep -q '<launchable type="desktop-id">stridewise.desktop</launchable>' "$metainfo" || fail "the metainfo launches no stridewise.desktop"

# cmake --install into another prefix: its entry runs the launcher there.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
exec_line=$(grep '^Exec=' "$work/prefix/share/applications/stridewise.desktop")
[[ $exec_line == "Exec=$work/prefix/bin/stridewise-launch %F" ]] || fail "the installed entry has $exec_line"

[[ $failures -eq 0 ]] && echo "ok: $(basename "$deb")"
exit "$failures"
