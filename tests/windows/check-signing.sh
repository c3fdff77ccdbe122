#!/usr/bin/env bash
# The Authenticode signatures of a release, made by the build's own packaging scripts with
# a throwaway certificate made here (openssl, self-signed, for code signing, its key
# protected by a password given in a file):
#   - the staged Volutrix.exe, the installer, the MSI package, Volutrix.exe inside the
#     package, and the uninstaller and the program as the installer installs them (under
#     Wine) each carry a signature that `osslsigncode verify` accepts, by that certificate,
#     dated by SOURCE_DATE_EPOCH and without a timestamp: none was named;
#   - the same file signed twice with the same key gives the same bytes;
#   - a timestamp server that is named and does not answer fails the signing, which leaves
#     the file as it was; half a setting (a certificate without its key) fails too;
#   - without a certificate the build's own installer and package carry no signature.
#
#   check-signing.sh <Windows build folder> <source folder>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
packaging="$source/packaging/windows"
[ -f "$build/Volutrix-1.0-setup.exe" ] && [ -f "$build/Volutrix-1.0.msi" ] \
    || { echo "signing: no installers in $build (cmake --build $build --target installer msi)" >&2; exit 1; }

deadline=$((SECONDS + 540))
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-signing.XXXXXX")
xvfb=""
step="start"
fail() {
    echo "signing: FAILED at step \"$step\": $*" >&2
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "signing: $(basename "$log"):" >&2; tail -n 30 "$log" | sed 's/^/    /' >&2; }
    done
    exit 1
}
# shellcheck source=../e2e/xsession.sh
. "$here/../e2e/xsession.sh"
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
trap end_wine_session EXIT
unset VOLUTRIX_SIGN_CERT VOLUTRIX_SIGN_KEY VOLUTRIX_SIGN_PASSWORD_FILE VOLUTRIX_SIGN_TIMESTAMP_URL
# The packaging dates the signatures by the commit, as a release does.
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# ---- unsigned, when nothing is named ----
step="unsigned without a certificate"
[ "$(bash "$packaging/sign.sh" --status)" = unsigned ] || fail "sign.sh --status does not say unsigned"
for file in "$build/Volutrix-1.0-setup.exe" "$build/Volutrix-1.0.msi" "$build/packaging/windows/stage/Volutrix.exe"; do
    osslsigncode verify -in "$file" >"$tmp/unsigned.log" 2>&1 && fail "$(basename "$file") carries a signature"
done

# ---- a throwaway certificate for code signing, its key behind a password ----
step="the throwaway certificate"
printf 'mot de passe jetable %s\n' "$RANDOM$RANDOM" >"$tmp/password"
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -aes-256-cbc -pass "file:$tmp/password" \
    -out "$tmp/key.pem" >"$tmp/openssl.log" 2>&1 || fail "openssl genpkey"
openssl req -x509 -new -key "$tmp/key.pem" -passin "file:$tmp/password" -days 2 -sha256 \
    -subj "/CN=Volutrix test signing/O=Volutrix" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -out "$tmp/cert.pem" >>"$tmp/openssl.log" 2>&1 || fail "openssl req"
export VOLUTRIX_SIGN_CERT="$tmp/cert.pem" VOLUTRIX_SIGN_KEY="$tmp/key.pem" VOLUTRIX_SIGN_PASSWORD_FILE="$tmp/password"
status=$(bash "$packaging/sign.sh" --status) || fail "sign.sh --status refuses the setting"
[[ $status == "signed by "*"CN = Volutrix test signing"* ]] || fail "sign.sh --status says \"$status\""

# ---- the release's files, signed by the build's scripts ----
step="staged and signed"
bash "$packaging/stage.sh" "$build" "$tmp/stage" >"$tmp/stage.log" 2>&1 || fail "stage.sh"
step="the installer, signed"
bash "$packaging/make-setup.sh" "$tmp/stage" "$build/packaging/windows/product.nsh" \
    "$build/packaging/windows/volutrix.ico" "$tmp/Volutrix-1.0-setup.exe" >"$tmp/make-setup.log" 2>&1 \
    || fail "make-setup.sh"
step="the MSI package, signed"
bash "$packaging/make-msi.sh" "$tmp/stage" 1.0 "$build/packaging/windows/volutrix.ico" "$tmp/Volutrix-1.0.msi" \
    >"$tmp/make-msi.log" 2>&1 || fail "make-msi.sh"
mkdir "$tmp/extracted"
(cd "$tmp/extracted" && msiextract "$tmp/Volutrix-1.0.msi" >/dev/null) || fail "msiextract"

# expect_signed <file> <name>: a signature that verifies against the throwaway certificate,
# its signer, its date, and no timestamp.
signing_date=$(LC_ALL=C date -u -d "@$SOURCE_DATE_EPOCH" '+%b %e %H:%M:%S %Y')
expect_signed() {
    local log
    log="$tmp/verify-$(basename "$1").log"
    step="verify $2"
    osslsigncode verify -CAfile "$tmp/cert.pem" -in "$1" >"$log" 2>&1 || fail "$2 does not verify"
    grep -q '^Signature verification: ok' "$log" || fail "$2: no \"Signature verification: ok\""
    grep -q 'Subject: .*CN *= *Volutrix test signing' "$log" || fail "$2 is not signed by the throwaway certificate"
    grep -qF "Signing time: $signing_date" "$log" || fail "$2 is not dated $signing_date: $(grep 'Signing time' "$log")"
    grep -qi 'Timestamp is not available\|no timestamp' "$log" || fail "$2 carries a timestamp, though no server was named"
}
expect_signed "$tmp/stage/Volutrix.exe" "the staged Volutrix.exe"
expect_signed "$tmp/Volutrix-1.0-setup.exe" "the installer"
expect_signed "$tmp/Volutrix-1.0.msi" "the MSI package"
expect_signed "$tmp/extracted/Volutrix/Volutrix.exe" "Volutrix.exe in the MSI package"

# ---- the same key gives the same bytes ----
step="signed twice"
bash "$packaging/make-msi.sh" "$tmp/stage" 1.0 "$build/packaging/windows/volutrix.ico" "$tmp/again.msi" \
    >"$tmp/make-msi-again.log" 2>&1 || fail "make-msi.sh, again"
cmp -s "$tmp/Volutrix-1.0.msi" "$tmp/again.msi" || fail "the MSI package signed twice differs"

# ---- a named timestamp server that does not answer (nothing listens on this port of
# this machine's loopback), and half a setting: the signing fails, the file stays ----
step="a timestamp server that does not answer"
cp "$build/Volutrix-1.0.msi" "$tmp/unanswered.msi"
VOLUTRIX_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/ bash "$packaging/sign.sh" "$tmp/unanswered.msi" >"$tmp/unanswered.log" 2>&1 \
    && fail "the signing succeeded without its timestamp"
cmp -s "$build/Volutrix-1.0.msi" "$tmp/unanswered.msi" || fail "the failed signing changed the file"
step="a certificate without its key"
VOLUTRIX_SIGN_KEY="" bash "$packaging/sign.sh" "$tmp/unanswered.msi" >"$tmp/half.log" 2>&1 \
    && fail "sign.sh took a certificate without its key"
grep -q 'VOLUTRIX_SIGN_CERT is set without VOLUTRIX_SIGN_KEY' "$tmp/half.log" || fail "sign.sh does not say what is missing"

# ---- the uninstaller and the program as the signed installer installs them ----
step="virtual display and Wine prefix"
start_virtual_display
export HOME="$tmp/home"
mkdir -p "$HOME"
make_wine_prefix "$tmp/wineprefix"
unset QT_QPA_PLATFORM QT_PLUGIN_PATH WINEPATH
step="the signed installer, installed"
timeout 120 env LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 wine "$tmp/Volutrix-1.0-setup.exe" /S >"$tmp/install.log" 2>&1 \
    || fail "the signed installer failed"
installed=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Programs/Volutrix' -type d | head -n 1)
[ -n "$installed" ] || fail "the signed installer installed nothing in the user's programs folder"
expect_signed "$installed/Uninstall.exe" "the installed uninstaller"
expect_signed "$installed/Volutrix.exe" "the installed Volutrix.exe"
echo "signing: passed in ${SECONDS} s"
