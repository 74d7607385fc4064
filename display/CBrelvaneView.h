#pragma once

#include <QDateTime>
#include <QString>

#include "display/DashboardTexts.h"
#include "station/StationData.h"

#include <QImage>
#include <QWidget>

#include <functional>

// The main window's dashboard of live readings. Every paint shows one
// consistent snapshot of the document's station data; the polling worker asks
// for a repaint once a second through refresh().
class CBrelvaneView : public QWidget {
    Q_OBJECT

public:
    // Hands out a whole copy of the document's station data, taken under its lock.
    using SnapshotSource = std::function<StationData()>;

    CBrelvaneView(SnapshotSource snapshot, DashboardTexts::Lookup lookup, QWidget* parent = nullptr);

    // The view's text table: empty before the view was first shown.
    const DashboardTexts& texts() const { return m_texts; }

    // The dashboard as the view would paint it now, for screenshots.
    QImage renderImage();

public Q_SLOTS:
    void refresh();
    // The readings are from lastReading and the console no longer answers:
    // they are shown grey with that time, until an invalid time says they are current again.
    void ShowReadingsStale(const QDateTime& lastReading);

Q_SIGNALS:
    // Emitted once, when the view is first shown: time to start the device link.
    void firstShown();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void loadTexts();

    SnapshotSource m_snapshot;
    DashboardTexts::Lookup m_lookup;
    DashboardTexts m_texts;
    bool m_textsLoaded = false;
    bool m_shown = false;
    QString m_staleNote; // empty while the readings are current
};
