#pragma once

#include "platform/registry.h"

// A registry with nothing in it, in place of the machine's while it lives:
// System Info finds nothing to start and says so.
class EmptyHive : public registry::Hive
{
public:
    EmptyHive() { registry::SetHiveForTesting(this); }
    ~EmptyHive() override { registry::SetHiveForTesting(nullptr); }
    bool Exists(registry::Root, const QString &) const override { return false; }
    bool Grants(registry::Root, const QString &, registry::Access) const override { return false; }
    std::optional<registry::Value> Read(registry::Root, const QString &, const QString &) const override
    {
        return std::nullopt;
    }
};
