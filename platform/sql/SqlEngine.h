#pragma once

// The two database engines the hotel database can live on: a file on this
// machine (SQLite) or a database on a server (PostgreSQL).
enum class SqlEngine { Sqlite, Postgres };
