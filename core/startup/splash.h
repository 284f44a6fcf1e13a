#pragma once
// The splash window shown while the program starts, with its fade-in timer.
#include <QTimer>
#include <QWidget>

#include <string>

class QLabel;

namespace kw::core {

// Fades its window in: every 25 ms the opacity becomes the time so far over
// the end time (1 second), so the window is opaque after 41 ticks.
class OpacityTimer : public QTimer {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 25;
    static constexpr double kEndTime = 1.0;

    explicit OpacityTimer(QWidget* window);

    // Opacity for a time in seconds: alpha = integer part of 255 x time / end.
    void setOpacity(double seconds);
    int alpha() const noexcept { return alpha_; }
    int ticks() const noexcept { return ticks_; }
    // One tick, as the timer runs it.
    void tick();

private:
    QWidget* window_;
    int ticks_ = 0;
    int alpha_ = 0;
};

class Splashform : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 316;

    // vendorName and version are Windows-1252; the pictures are paths below
    // the program folder, each left out when its file is missing.
    Splashform(const std::string& vendorName, const std::string& version, const std::string& productPicture,
               const std::string& vendorPicture, int currentYear);

    void setStatus(const std::string& text);
    std::string status() const;
    OpacityTimer* opacityTimer() const noexcept { return timer_; }

private:
    QLabel* labelmsg_ = nullptr;
    OpacityTimer* timer_ = nullptr;
};

} // namespace kw::core
