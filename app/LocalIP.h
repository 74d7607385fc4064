#pragma once

#include "link/AdapterTable.h"

#include <QDialog>

#include <functional>

class QComboBox;
class StationLink;

// Start-up's adapter picker: lists the local IPv4 addresses and hands the
// chosen one (and its broadcast address) to discovery. It offers first the
// link's bind address as it finds it (start-up sets the one used last time),
// else the first address that is not loopback. With no address at all it
// confirms itself without being shown.
class LocalIP : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 336;
    static constexpr int kAddressList = 1222;
    static constexpr int kOk = 1229;

    // Where the addresses come from: this machine's interfaces in the program.
    using AdapterSource = std::function<AdapterTable()>;

    explicit LocalIP(StationLink& link, QWidget* parent = nullptr, const AdapterSource& adapters = LocalAdapterTable);

    int exec() override;

    // The same choice made without asking (--bind): the adapter that has the
    // address. False, and nothing chosen, when no adapter has it.
    static bool ChooseAddress(StationLink& link, const QString& address,
                              const AdapterSource& adapters = LocalAdapterTable);

private:
    // The index of the entry to offer first; -1 for an empty list.
    static int OfferedFirst(const QStringList& addresses, const QString& usedBefore);
    void OnOk();

    StationLink& m_link;
    QComboBox* m_list;
};
