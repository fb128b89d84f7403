#pragma once

#include <QObject>

class QFrame;

// Event filter on the search field that frames the search box in accent while
// the field has focus. It never consumes an event.
class SearchFocusFilter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchFocusFilter)

public:
    SearchFocusFilter(QFrame* container, QObject* parent = nullptr);

    // Style sheets of the box at rest and while focused.
    static QString idle_style();
    static QString focused_style();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* container_;
};
