/*
 * Draws the start-up window at fixed coordinates: a picture strip on the left, the vendor's logo
 * and text lines on the right, and a status line at the bottom. The constructor builds everything
 * and creates the fade-in timer last; from then on the timer drives the opacity and setStatus
 * changes the status line. Both changes show only while events are processed, so a caller must let
 * the event loop run between its steps.
 */
#include "core/startup/splash.h"

#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace kw::core {

namespace {

const char* kDarkRed = "#800000";

// An empty path, a file that does not resolve and one Qt cannot read all give a null pixmap, which
// the constructor tests with isNull().
QPixmap picture(const std::string& path)
{
    if (path.empty())
        return {};
    const auto native = rt::resolveExisting(path);
    return native ? QPixmap(QString::fromStdString(*native)) : QPixmap();
}

QLabel* text(QWidget* parent, const QString& s, QRect where, bool bold = false)
{
    auto* l = new QLabel(s, parent);
    l->setGeometry(where);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

// The window is also the timer's parent, so deleting the window deletes the timer and no tick runs
// on a dead window. Opacity 0 is set before start(), so the window does not appear at full
// strength ahead of the first tick.
OpacityTimer::OpacityTimer(QWidget* window) : QTimer(window), window_(window)
{
    setObjectName("OpacityTimer");
    setInterval(kIntervalMs);
    connect(this, &QTimer::timeout, this, &OpacityTimer::tick);
    setOpacity(0);
    start();
}

// At 0.5 s alpha is 127 (127.5 cut off) and the window gets 127 / 255, about 0.498.
void OpacityTimer::setOpacity(double seconds)
{
    alpha_ = static_cast<int>(255 * (seconds / kEndTime));
    window_->setWindowOpacity(alpha_ / 255.0);
}

// ticks_ is raised after use: the first tick sets time 0, the 21st 0.5 s, and the 41st, with
// ticks_ at 40, reaches 1.0 and stops the timer. The min keeps a further direct call at full
// opacity.
void OpacityTimer::tick()
{
    const double time = std::min(ticks_ * kIntervalMs / 1000.0, kEndTime);
    setOpacity(time);
    ++ticks_;
    if (time >= kEndTime)
        stop();
}

Splashform::Splashform(const std::string& vendorName, const std::string& version, const std::string& productPicture,
                       const std::string& vendorPicture, int currentYear)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("Splashform");
    // Closing only hides the window; whoever created it must delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    auto* frame = new QFrame(this);
    frame->setObjectName("shpFrame");
    frame->setGeometry(0, 0, kWidth, kHeight);
    frame->setStyleSheet(QString("QFrame#shpFrame { border: 2px solid %1; }").arg(kDarkRed));

    auto* product = new QLabel(this);
    product->setObjectName("imgProduct");
    product->setGeometry(4, 4, 160, kHeight - 8);
    product->setScaledContents(true);
    const QPixmap strip = picture(productPicture);
    if (!strip.isNull()) {
        product->setPixmap(strip);
    } else {
        // Without the picture the strip still carries the product's name.
        product->setText("Kwanta");
        product->setAlignment(Qt::AlignCenter);
        product->setStyleSheet(
            QString("background: %1; color: white; font-size: 28px; font-weight: bold;").arg(kDarkRed));
    }

    auto* vendor = new QLabel(this);
    vendor->setObjectName("imgVendor");
    vendor->setGeometry(176, 16, 366, 112);
    vendor->setScaledContents(true);
    const QPixmap logo = picture(vendorPicture);
    if (!logo.isNull())
        vendor->setPixmap(logo);

    text(this, QString::fromUtf8("Kwanta\u00ae for ") + rt::toQString(vendorName), {176, 140, 366, 24}, true)
        ->setObjectName("lblProduct");
    text(this, "Version " + rt::toQString(version), {176, 168, 366, 20})->setObjectName("lblVersion");
    text(this, QString::fromUtf8("Copyright \u00a9 1994-%1 Kwanta Corporation.").arg(currentYear), {176, 220, 366, 18})
        ->setObjectName("lblNotice1");
    text(this, "All rights reserved.", {176, 238, 366, 18})->setObjectName("lblNotice2");

    labelmsg_ = new QLabel(this);
    labelmsg_->setObjectName("labelmsg");
    labelmsg_->setGeometry(176, kHeight - 30, 255, 18);
    labelmsg_->setAttribute(Qt::WA_TranslucentBackground);
    labelmsg_->setStyleSheet(QString("color: %1; background: transparent;").arg(kDarkRed));
    QFont small = labelmsg_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    labelmsg_->setFont(small);

    // Needs the fixed size set above: rect() is then already the final 550 x 316.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    timer_ = new OpacityTimer(this);
}

void Splashform::setStatus(const std::string& t) { labelmsg_->setText(rt::toQString(t)); }

std::string Splashform::status() const { return rt::fromQString(labelmsg_->text()); }

} // namespace kw::core
