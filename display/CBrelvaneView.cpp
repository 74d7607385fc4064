#include "display/CBrelvaneView.h"

#include "display/DashboardGeometry.h"
#include "display/DashboardPainter.h"
#include "texts/TextId.h"

#include <QLocale>

#include <QPainter>
#include <QShowEvent>

#include <utility>

CBrelvaneView::CBrelvaneView(SnapshotSource snapshot, DashboardTexts::Lookup lookup, QWidget* parent)
    : QWidget(parent)
    , m_snapshot(std::move(snapshot))
    , m_lookup(std::move(lookup))
{
    setFixedSize(DashboardGeometry::kSize);
    // Every paint covers the whole view, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A right click on the dashboard does nothing, here or in the frame around it.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QImage CBrelvaneView::renderImage()
{
    loadTexts();
    return DashboardPainter::Render(m_snapshot(), m_texts, 1.0, m_staleNote);
}

void CBrelvaneView::refresh()
{
    update();
}

void CBrelvaneView::ShowReadingsStale(const QDateTime& lastReading)
{
    m_staleNote = lastReading.isValid()
        ? m_lookup(TextId::ReadingsStale).arg(QLocale().toString(lastReading, QLocale::ShortFormat))
        : QString();
    update();
}

void CBrelvaneView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    loadTexts();
    window()->setWindowTitle(QStringLiteral("Skyrill for WiFi"));
    Q_EMIT firstShown();
}

void CBrelvaneView::paintEvent(QPaintEvent*)
{
    // Composed off-screen from one snapshot, then shown in one transfer.
    const QImage frame = DashboardPainter::Render(m_snapshot(), m_texts, devicePixelRatioF(), m_staleNote);
    QPainter(this).drawImage(0, 0, frame);
}

void CBrelvaneView::loadTexts()
{
    if (m_textsLoaded)
        return;
    m_texts = DashboardTexts::Load(m_lookup);
    m_textsLoaded = true;
}
