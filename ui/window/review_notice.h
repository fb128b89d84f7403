#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;
class QPushButton;

// The small corner notice of a screenshot under review: its thumbnail, the
// seconds left and "Withhold". It shows without taking the focus from the
// application in use; its button is in the tab order once the user comes to
// it, and every part is named for assistive tools.
class ReviewNotice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewNotice)

public:
    explicit ReviewNotice(QWidget* parent = nullptr);

    // Shows screenshot `row_id` (its JPEG `image`) with the seconds left, in
    // the bottom-right corner of the primary screen.
    void show_shot(qint64 row_id, const QByteArray& image, qint64 seconds_left);
    qint64 row_id() const { return row_id_; }

    QLabel* thumbnail_label = nullptr;
    QLabel* countdown_label = nullptr;      // "sending in 45 s"
    QPushButton* withhold_button = nullptr; // "Withhold"

signals:
    // The user chose to withhold the shot shown.
    void withhold_requested(qint64 row_id);

private:
    qint64 row_id_ = 0;
};
