# A throwaway PostgreSQL server in a temporary folder, on loopback.
# pg_start sets VELMORA_TEST_PGHOST/PGPORT/PGUSER/PGDATA/PGCTL; pg_stop removes everything.

pg_bin() {
    local v
    v=$(ls /usr/lib/postgresql 2>/dev/null | sort -n | tail -n 1)
    echo "/usr/lib/postgresql/$v/bin"
}

pg_as_owner() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# A port nobody listens on: a random one from the dynamic range that refuses a connection.
pg_free_port() {
    local port attempt
    for attempt in $(seq 50); do
        port=$((49152 + RANDOM % 16000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    echo "Boş bir port bulunamadı" >&2
    return 1
}

pg_start() {
    local bin
    bin=$(pg_bin)
    PG_TMP=$(mktemp -d /tmp/velmora-pg.XXXXXX)
    mkdir -p "$PG_TMP/data" "$PG_TMP/sock"
    [ "$(id -u)" = 0 ] && chown -R postgres:postgres "$PG_TMP"
    PG_PORT=$(pg_free_port)
    pg_as_owner "$bin/initdb" -D "$PG_TMP/data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --locale-provider=icu --icu-locale=tr-TR -A trust >"$PG_TMP/initdb.log" 2>&1 \
        || { cat "$PG_TMP/initdb.log"; return 1; }
    pg_as_owner "$bin/pg_ctl" -D "$PG_TMP/data" -l "$PG_TMP/server.log" \
        -o "-c listen_addresses=127.0.0.1 -p $PG_PORT -c unix_socket_directories=$PG_TMP/sock -c fsync=off -c max_connections=200" \
        -w start >/dev/null || { cat "$PG_TMP/server.log"; return 1; }
    export VELMORA_TEST_PGHOST=127.0.0.1 VELMORA_TEST_PGPORT=$PG_PORT VELMORA_TEST_PGUSER=postgres
    # For the tests that restart the server: its data folder (server.log beside it) and pg_ctl.
    export VELMORA_TEST_PGDATA=$PG_TMP/data VELMORA_TEST_PGCTL=$bin/pg_ctl
}

pg_stop() {
    [ -n "${PG_TMP:-}" ] || return 0
    pg_as_owner "$(pg_bin)/pg_ctl" -D "$PG_TMP/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$PG_TMP"
    PG_TMP=""
}
