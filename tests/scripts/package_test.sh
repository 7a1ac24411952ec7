#!/usr/bin/env bash
# The Debian package, made by cpack from a build: its name, its control fields
# (with the Qt libraries dpkg-shlibdeps found), its files, its scripts, and its
# desktop entry and metainfo as the desktop's and the software centre's
# validators read them, and lintian, which may report nothing but what the
# package's overrides give a reason for. Then the same entry from cmake
# --install elsewhere runs the launcher there. Skips (77) where the tools are
# missing.
#   package_test.sh <build folder> <version>
set -euo pipefail
build=$(cd "${1:?usage: package_test.sh <build folder> <version>}" && pwd)
version=${2:?usage: package_test.sh <build folder> <version>}
for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
# A sanitized build is for finding faults, not for shipping: it is built
# without the hardening flags the package is held to, so it is not packaged.
if grep -qx 'STRIDEWISE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "SKIP: a sanitized build is not packaged"
  exit 77
fi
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
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6printsupport6 libexpat1 qt6-qpa-plugins libarchive13; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

recommends=$(field Recommends)
for package in xdg-utils qt6-wayland; do
  grep -qE "(^|, )$package( |,|$)" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for path in usr/bin/stridewise usr/bin/stridewise-launch usr/lib/stridewise/libstridewise-drawing.so \
            usr/share/stridewise/Rezured.dat usr/share/stridewise/Health.dat usr/share/stridewise/STW.WRI \
            usr/share/applications/stridewise.desktop usr/share/icons/hicolor/scalable/apps/stridewise.svg \
            usr/share/mime/packages/stridewise-mime.xml usr/share/metainfo/stridewise.metainfo.xml \
            usr/share/man/man1/stridewise.1.gz usr/share/man/man1/stridewise-launch.1.gz \
            usr/share/doc/stridewise/copyright usr/share/doc/stridewise/changelog.gz \
            usr/share/lintian/overrides/stridewise; do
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
# No address the project does not have: an id of its own, no screenshots on a made-up site.
grep -qE '<id>[a-z0-9]+(\.[A-Za-z0-9_]+){2,}</id>' "$metainfo" || fail "the metainfo's id is not reverse-DNS"
! grep -qiE 'example\.|<image>https?:' "$metainfo" || fail "the metainfo names a placeholder address"
grep -q '<launchable type="desktop-id">stridewise.desktop</launchable>' "$metainfo" || fail "the metainfo launches no stridewise.desktop"

# Lintian as Debian 12 has it, its informational tags too: nothing but what an
# override of the package's gives a reason for, and no override left unused.
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { fail "lintian:"; cat "$work/lintian.log"; }
tags=$(grep -E '^[EWIX]: ' "$work/lintian.log" || true)
[[ -z $tags ]] || fail "lintian reports:"$'\n'"$tags"
# Every override says why, in a comment just before it.
awk '/^#/ { reason = 1 } /^[[:space:]]*$/ { reason = 0 } /^stridewise:/ && !reason { print }' \
  "$work/root/usr/share/lintian/overrides/stridewise" >"$work/bare-overrides"
[[ ! -s $work/bare-overrides ]] || fail "overrides without a reason:"$'\n'"$(cat "$work/bare-overrides")"
# The optimised build is hardened: bound at start, read-only after, checked buffer functions.
for binary in usr/bin/stridewise usr/lib/stridewise/libstridewise-drawing.so; do
  dynamic=$(readelf -d "$work/root/$binary")
  grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" || fail "$binary is not bound now"
  segments=$(readelf -lW "$work/root/$binary")
  grep -q GNU_RELRO <<<"$segments" || fail "$binary has no read-only relocations"
done
symbols=$(readelf --dyn-syms -W "$work/root/usr/bin/stridewise")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "usr/bin/stridewise has no stack protector"
checked=$(grep -E '__[a-z0-9]+_chk@' <<<"$symbols" | grep -v '__stack_chk_fail' || true)
[[ -n $checked ]] || fail "usr/bin/stridewise calls no checked buffer function"

# cmake --install into another prefix: its entry runs the launcher there.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
exec_line=$(grep '^Exec=' "$work/prefix/share/applications/stridewise.desktop")
[[ $exec_line == "Exec=$work/prefix/bin/stridewise-launch %F" ]] || fail "the installed entry has $exec_line"

[[ $failures -eq 0 ]] && echo "ok: $(basename "$deb")"
exit "$failures"
