#pragma once
// One interface over the SQL databases the back end runs on. Statements use '?' placeholders and a dialect
// both SQLite and PostgreSQL accept; every value reaches the database as a bound parameter.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace backend::storage {

using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;
using Params = std::vector<Value>;

class Row {
public:
    explicit Row(std::vector<Value> values) : m_values(std::move(values)) {}
    std::int64_t Int(std::size_t i) const;
    const std::string& Text(std::size_t i) const;
    bool IsNull(std::size_t i) const { return std::holds_alternative<std::nullptr_t>(m_values.at(i)); }
    std::size_t Size() const { return m_values.size(); }

private:
    std::vector<Value> m_values;
};

// Any failure of the database itself (connection, disk, syntax).
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A unique or primary-key constraint refused a write.
class UniqueViolation : public StorageError {
public:
    using StorageError::StorageError;
};

class Transaction {
public:
    virtual ~Transaction() = default;
    virtual std::vector<Row> Query(std::string_view sql, const Params& params = {}) = 0;
    // Returns the number of rows changed.
    virtual std::int64_t Execute(std::string_view sql, const Params& params = {}) = 0;
    // Several statements without parameters: only for the schema's own fixed text.
    virtual void ExecuteScript(std::string_view sql) = 0;
};

enum class Isolation {
    // Each statement sees what was committed before it; single-statement updates stay atomic.
    ReadCommitted,
    // As if the transactions ran one after another; retried by the database layer when it has to abort one.
    Serializable,
    // Reads only (a write in it fails): one snapshot that holds every transaction committed before this one
    // began. May run beside other transactions, writing ones included, where the database allows it.
    ReadOnly,
};

class Database {
public:
    virtual ~Database() = default;
    // Runs work in one transaction: committed when it returns, rolled back when it throws (and rethrown).
    // The database may run work again after an abort it could not avoid, so work assigns what it hands out
    // (never appends to something from outside).
    virtual void Transact(const std::function<void(Transaction&)>& work,
                          Isolation isolation = Isolation::ReadCommitted) = 0;
    // A read-only transaction: what every operation that only reads runs in.
    void Read(const std::function<void(Transaction&)>& work) { Transact(work, Isolation::ReadOnly); }
    // "sqlite" or "postgresql".
    virtual std::string_view Kind() const = 0;
    // The schema version the database is at after its migrations.
    virtual int SchemaVersion() = 0;
};

}  // namespace backend::storage
