#!/usr/bin/env bash
# Signs Windows files (programs, installers, MSI packages) with Authenticode, in place,
# when the environment names a certificate and its key; otherwise leaves them as they are.
#
#   sign.sh <file>...     signs each file (or does nothing, unsigned)
#   sign.sh --status      prints "signed by <subject of the certificate>" or "unsigned",
#                         and fails on a half or wrong setting
#
# Environment:
#   VOLUTRIX_SIGN_CERT           the code-signing certificate, PEM or DER, with the chain
#                                up to its authority after it
#   VOLUTRIX_SIGN_KEY            its private key, PEM or DER
#   VOLUTRIX_SIGN_PASSWORD_FILE  a file holding the key's password, when it has one (read
#                                by osslsigncode: the password is never on a command line)
#   VOLUTRIX_SIGN_TIMESTAMP_URL  an RFC 3161 timestamp server, when one is to vouch for
#                                the time of signing; without one no server is asked, and
#                                the signing time written is SOURCE_DATE_EPOCH (so that
#                                the same key gives the same bytes)
#   SOURCE_DATE_EPOCH            see above
set -euo pipefail

cert=${VOLUTRIX_SIGN_CERT:-}
key=${VOLUTRIX_SIGN_KEY:-}
password_file=${VOLUTRIX_SIGN_PASSWORD_FILE:-}
timestamp_url=${VOLUTRIX_SIGN_TIMESTAMP_URL:-}

fail() {
    echo "sign: $*" >&2
    exit 1
}

# Either both or neither: half a setting is a mistake, not a wish for an unsigned release.
if [ -z "$cert" ] && [ -z "$key" ]; then
    if [ -n "$password_file" ] || [ -n "$timestamp_url" ]; then
        fail "VOLUTRIX_SIGN_PASSWORD_FILE or VOLUTRIX_SIGN_TIMESTAMP_URL is set without VOLUTRIX_SIGN_CERT and VOLUTRIX_SIGN_KEY"
    fi
    [ "${1:-}" = --status ] && echo unsigned
    exit 0
fi
[ -n "$cert" ] || fail "VOLUTRIX_SIGN_KEY is set without VOLUTRIX_SIGN_CERT"
[ -n "$key" ] || fail "VOLUTRIX_SIGN_CERT is set without VOLUTRIX_SIGN_KEY"
[ -r "$cert" ] || fail "cannot read the certificate VOLUTRIX_SIGN_CERT=$cert"
[ -r "$key" ] || fail "cannot read the key VOLUTRIX_SIGN_KEY=$key"
[ -z "$password_file" ] || [ -r "$password_file" ] \
    || fail "cannot read the password file VOLUTRIX_SIGN_PASSWORD_FILE=$password_file"
command -v osslsigncode >/dev/null || fail "osslsigncode is missing (scripts/helpers/windows-deps installs it)"

subject() {
    local form
    for form in PEM DER; do
        openssl x509 -in "$cert" -inform "$form" -noout -subject -nameopt oneline,-esc_msb 2>/dev/null \
            | sed 's/^subject= *//' && return 0
    done
    return 1
}
if [ "${1:-}" = --status ]; then
    name=$(subject) || fail "VOLUTRIX_SIGN_CERT=$cert is not a certificate (PEM or DER)"
    echo "signed by $name"
    exit 0
fi

options=(-certs "$cert" -key "$key" -h sha256 -n Volutrix)
[ -n "$password_file" ] && options+=(-readpass "$password_file")
if [ -n "$timestamp_url" ]; then
    options+=(-ts "$timestamp_url")
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    options+=(-time "$SOURCE_DATE_EPOCH")
fi

for file in "$@"; do
    [ -f "$file" ] || fail "no file $file"
    # Into a file beside it, which replaces it once whole.
    rm -f "$file.signed"
    if ! osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >"$file.sign.log" 2>&1; then
        sed 's/^/  /' "$file.sign.log" >&2
        rm -f "$file.signed" "$file.sign.log"
        fail "signing $file failed (above)"
    fi
    rm -f "$file.sign.log"
    mv "$file.signed" "$file"
done
