#!/bin/sh
# Builds a firm database from the schema scripts with isql alone, the same
# database the program builds as its template: the scripts of schema/ run in
# file-name order, each recorded in SCHEMA_HISTORY with its checksum, so the
# program can later grow the result like any other firm.
#
#   scripts/build-firm-db.sh NEW_DATABASE [SCHEMA_FOLDER]
#
# NEW_DATABASE is a file path (embedded engine) or host:path (a server). The
# login is $ISC_USER (default SYSDBA); isql takes the password from
# $ISC_PASSWORD when the server asks for one. $ISQL names the isql program
# (default isql-fb). The database is built under a temporary name and renamed
# when complete, so a failing script leaves no half-built file behind.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 NEW_DATABASE [SCHEMA_FOLDER]" >&2
    exit 2
fi

target=$1
schema=${2:-$(dirname "$0")/../schema}
isql=${ISQL:-isql-fb}
user=${ISC_USER:-SYSDBA}

case $target in
    ?*:*) remote=1 ;;   # host:path; the file is not ours to test or rename
    *) remote=0 ;;
esac

if [ "$remote" = 0 ] && [ -e "$target" ]; then
    echo "$0: $target already exists" >&2
    exit 1
fi
if ! ls "$schema"/*.sql >/dev/null 2>&1; then
    echo "$0: no *.sql scripts in $schema" >&2
    exit 1
fi

if [ "$remote" = 0 ]; then
    building="$target.$$.tmp"
    trap 'rm -f "$building"' EXIT
else
    building=$target
fi

# Text for a single-quoted SQL literal.
quote() {
    printf '%s' "$1" | sed "s/'/''/g"
}

run_sql() {
    "$isql" -user "$user" -ch UTF8 -q -bail "$@"
}

printf "CREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n" "$(quote "$building")" \
    | run_sql

# Same statement as Schema::historyTableDdl() in src/db/Schema.cpp.
printf '%s;\nCOMMIT;\n' \
    "CREATE TABLE SCHEMA_HISTORY ( SCRIPT VARCHAR(100) NOT NULL, CHECKSUM CHAR(40) NOT NULL, APPLIED_AT TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL, CONSTRAINT PK_SCHEMA_HISTORY PRIMARY KEY (SCRIPT))" \
    | run_sql "$building"

for script in "$schema"/*.sql; do
    name=$(basename "$script")
    echo "$name"
    run_sql -i "$script" "$building"
    # Checksum of the text without carriage returns, as the program takes it.
    sum=$(tr -d '\r' < "$script" | sha1sum | cut -d' ' -f1)
    printf "INSERT INTO SCHEMA_HISTORY (SCRIPT, CHECKSUM) VALUES ('%s', '%s');\nCOMMIT;\n" \
        "$(quote "$name")" "$sum" | run_sql "$building"
done

if [ "$remote" = 0 ]; then
    mv "$building" "$target"
    trap - EXIT
fi
echo "built $target"
