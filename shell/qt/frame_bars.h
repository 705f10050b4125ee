#pragma once

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <string>

// The frame's dialog bars: the slider bar beside the toolbar, the live bar at
// the bottom, the file bar below the toolbar and the list bar that holds the
// data list. Each is a plain widget; the frame places them.

namespace tav::qt {

// Playback position slider (0..100), time text and the bar's picture.
class CSliderBar : public QWidget {
    Q_OBJECT

  public:
    explicit CSliderBar(QWidget* parent = nullptr);
    QSlider* slider() const { return slider_; }
    QLabel* timeLabel() const { return time_; }

  signals:
    // The thumb was released at `percent`, or a click on the track put it
    // there (the handle jumps to the click), or a key moved it.
    void SeekRequested(int percent);

  private:
    QSlider* slider_;
    QLabel* time_;
};

// "KP" value "km", "GPS" position, "速度" speed "km/h", "車方位" heading "°",
// and the time.
class CLiveBar : public QWidget {
    Q_OBJECT

  public:
    explicit CLiveBar(QWidget* parent = nullptr);
    QLabel* kp() const { return kp_; }
    QLabel* position() const { return position_; }
    QLabel* speed() const { return speed_; }
    QLabel* heading() const { return heading_; }
    QLabel* time() const { return time_; }

  private:
    QLabel* kp_;
    QLabel* position_;
    QLabel* speed_;
    QLabel* heading_;
    QLabel* time_;
};

// Direction button, "ﾌｧｲﾙ", "前ﾍﾟｰｼﾞ", "次ﾍﾟｰｼﾞ", the selected file's name
// and, while a recording runs, its marker in red.
class CFileBar : public QWidget {
    Q_OBJECT

  public:
    explicit CFileBar(QWidget* parent = nullptr);
    QPushButton* button(int32_t id) const;
    QLabel* fileName() const { return fileName_; }
    QLabel* recordingMark() const { return recordingMark_; }
    // Shows `text` as the recording marker; empty hides it.
    void SetRecordingMark(const std::string& text);

  signals:
    void CommandClicked(int id);

  private:
    QPushButton* direction_;
    QPushButton* file_;
    QPushButton* previous_;
    QPushButton* next_;
    QLabel* fileName_;
    QLabel* recordingMark_;
};

}  // namespace tav::qt
