#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <string_view>

class SqliteConnection;
struct sqlite3_stmt;

// A prepared statement on one connection. Values are always bound as
// parameters (numbers as numbers, texts as UTF-8), never formatted into the text.
class SqliteStatement {
public:
    // Throws DatabaseError when the text does not compile.
    SqliteStatement(SqliteConnection& connection, std::string_view sql);

    void Bind(int index, double value);
    void Bind(int index, long long value);
    void Bind(int index, int value) { Bind(index, static_cast<long long>(value)); }
    void Bind(int index, const QString& value);
    void BindNull(int index);
    // Index of the parameter written ":name" in the text. Throws DatabaseError when absent.
    int ParameterIndex(std::string_view name) const;

    // Runs to the next row: true when there is one, false when done. Throws DatabaseError.
    bool Step();
    // Makes the statement ready to run again (keeps the bindings).
    void Reset();

    int ColumnCount() const;
    // Index of the named result column, matched without regard to case; -1 when absent.
    int ColumnIndex(const QString& name) const;
    int ColumnIndex(std::string_view name) const;
    // The same for a column the caller cannot do without. Throws DatabaseError when absent.
    int RequiredColumnIndex(std::string_view name) const;

    bool IsNull(int column) const;
    double Double(int column) const;
    long long Integer(int column) const;
    // The column as a variant: null for SQL NULL, else a double, a 64-bit integer or a text.
    QVariant Value(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    SqliteConnection* m_connection;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
};
