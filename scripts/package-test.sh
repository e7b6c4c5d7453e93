#!/usr/bin/env bash
# Makes the Debian package of build/release/ (./package), checks it, and installs it with apt in a
# fresh Debian 12 root made from Debian's packages: the installed game answers --version, plays a
# match from its menu entry's command, keeps its preferences in the user's configuration folder,
# and removing it leaves the root as it was. Run by ./test after the release tests.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(./package | tail -n 1)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/tree"

# Lintian's few remaining remarks are informational (see README.md); an error or a warning fails.
lintian --fail-on error,warning "$deb"
desktop-file-validate "$work"/tree/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work"/tree/usr/share/man/man6/halves.6.gz 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "the manual page renders with warnings:"
    echo "$warnings"
    exit 1
fi
# An installed game that looked for something in this checkout would work here and nowhere else.
if grep -qaF "$PWD" "$work/tree/usr/games/halves"; then
    echo "the packaged game names $PWD"
    exit 1
fi

cat >"$work/in-root.sh" <<'SCRIPT'
set -eu
export DEBIAN_FRONTEND=noninteractive
deb=$(ls /tmp/halves_*.deb)
# The libraries come first, so that the root seen before the game differs from it by the game alone.
depends=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g')
apt-get install -y -qq --no-install-recommends $depends >/dev/null
snapshot() {
    find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
        -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \) \
        -prune -o -print | sort
}
snapshot >/tmp/before
apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
dpkg -L halves >/tmp/installed

# As a user would start it: Debian's PATH for users, a home of its own, no XDG_CONFIG_HOME.
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME=/tmp/home
unset XDG_CONFIG_HOME
halves --version
command=$(sed -n 's/^Exec=//p' /usr/share/applications/*.desktop)
$command --headless --scene 1 --autoplay both --trace --frames 20000 --seed 1 >/tmp/match
grep ' winner ' /tmp/match
printf '60 click SettingsButton\n120 click MusicOptionButton\n' >/tmp/settings
$command --headless --scene 0 --input /tmp/settings --frames 200 >/dev/null
grep -qx 'music = 0' "$HOME/.config/halves/prefs"

apt-get remove -y -qq halves >/dev/null
snapshot >/tmp/after
if ! diff /tmp/before /tmp/after; then
    echo "removing the package left the root changed (above); it had installed:"
    cat /tmp/installed
    exit 1
fi
echo "installed, played and removed cleanly"
SCRIPT

# stdin is not a terminal in CI, and mmdebstrap would read its sources from it.
$sudo mmdebstrap --variant=apt --quiet \
    --customize-hook="copy-in $deb $work/in-root.sh /tmp" \
    --customize-hook='chroot "$1" sh /tmp/in-root.sh' \
    bookworm /dev/null "${HALVES_DEBIAN_MIRROR:-http://deb.debian.org/debian}" </dev/null
