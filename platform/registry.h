#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// A stand-in for the system registry, which does not exist here: keys opened
// under a root key with an access mask, values read into the caller's buffer
// with their type, keys closed again. What the keys and values are comes from
// a hive; the program reads the machine's own, a test sets one of its own.
namespace registry {

using Root = std::uint32_t;
using Access = std::uint32_t;
using ValueType = std::uint32_t;
using KeyHandle = std::uint32_t;
using Status = long;

constexpr Root LocalMachine = 0x80000002;

constexpr ValueType TextValue = 1;   // a text, usually with its closing zero byte
constexpr ValueType NumberValue = 4; // 32 bits, least significant byte first

constexpr Status Success = 0;
constexpr Status KeyNotFound = 1;
constexpr Status AccessDenied = 2;
constexpr Status InvalidHandle = 3;
constexpr Status ValueNotFound = 4;
constexpr Status BufferTooSmall = 5;

struct Value
{
    ValueType type = 0;
    QByteArray data;
};

class Hive
{
public:
    virtual ~Hive();

    // Whether the key exists under `root`.
    virtual bool Exists(Root root, const QString &path) const = 0;
    // Whether the existing key grants every right that `access` asks for.
    virtual bool Grants(Root root, const QString &path, Access access) const = 0;
    // The value's type and bytes, or nothing when the key holds no such value.
    virtual std::optional<Value> Read(Root root, const QString &path, const QString &name) const = 0;
};

// The hive the operations below answer from: the machine's, unless a test
// set another. Passing nullptr gives the machine's back.
Hive &CurrentHive();
void SetHiveForTesting(Hive *hive);

// Opens `path` under `root` with the rights of `access`; on success `key`
// names the open key until CloseKey.
Status OpenKey(Root root, const QString &path, Access access, KeyHandle &key);

// Reads the value `name` of an open key into `data`, which holds `size`
// bytes. On success `type` and `size` tell the value's type and length. Data
// longer than the buffer is not read: the result is BufferTooSmall and
// `size` tells the length that is needed.
Status QueryValue(KeyHandle key, const QString &name, ValueType &type, unsigned char *data,
                  std::uint32_t &size);

Status CloseKey(KeyHandle key);

// Keys opened and not yet closed; lets a test see that none is left open.
int OpenKeyCountForTesting();

} // namespace registry
