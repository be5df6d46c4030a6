#include "screenkit/result_list.h"

#include "core/freed_memory.h"

#include "screenkit/screen_style.h"

#include "platform/qt_text.h"
#include "screenkit/status_panel.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>

#include <utility>

namespace filmeria {

// The lines as rows; every row as wide as the sideways extent, so none is cut short.
class ResultListModel final : public QAbstractListModel {
public:
    ResultListModel(QObject* parent, const QListView& view)
        : QAbstractListModel(parent)
        , view_(view) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(rows_))
            return {};
        if (role == Qt::DisplayRole) {
            const auto row = static_cast<std::size_t>(index.row());
            return fromCp1252(makeLine_ ? made(row) : lines_[row]);
        }
        if (role == Qt::SizeHintRole)
            return QSize(ResultList::kScrollWidth, view_.fontMetrics().height() + 2);
        return {};
    }

    static constexpr std::size_t kLargeList = std::size_t{8} << 20;

    void replace(LineList lines) { replace(std::move(lines), {}, 0); }
    void replace(std::size_t count, ResultList::LineMaker makeLine) {
        replace({}, std::move(makeLine), count);
    }

    const LineList& lines() const {
        if (makeLine_ && lines_.size() != rows_) {
            LineList all;
            for (std::size_t row = 0; row < rows_; ++row)
                all.push_back(made(row));
            lines_ = std::move(all);
        }
        return lines_;
    }

    std::size_t heldBytes() const { return lines_.capacityBytes(); }

private:
    // A line made as drawn, valid until the next one is made.
    std::string_view made(std::size_t row) const {
        made_.clear();
        makeLine_(row, made_);
        return made_;
    }

    void replace(LineList lines, ResultList::LineMaker makeLine, std::size_t count) {
        beginResetModel();
        rows_ = makeLine ? count : lines.size();
        makeLine_ = std::move(makeLine);
        // The old lines leave with their memory: moved into, a string keeps its own buffer when
        // the new text fits it, and an emptied list would hold a million lines' room.
        {
            LineList previous(std::move(lines_));
            lines_ = std::move(lines);
            endResetModel();
            // A list of about the same size reuses what the last one freed; memory is handed
            // back only when the list shown needs much less than the one it replaces.
            if (previous.capacityBytes() < kLargeList ||
                lines_.capacityBytes() > previous.capacityBytes() / 2)
                return;
        }
        returnFreedMemory();
    }

    const QListView& view_;
    mutable LineList lines_; // the lines, or those made for lines() when they are made as drawn
    std::size_t rows_ = 0;
    ResultList::LineMaker makeLine_;
    mutable std::string made_; // one buffer for the lines made as drawn
};

ResultList::ResultList(QWidget* parent)
    : QListView(parent)
    , model_(new ResultListModel(this, *this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Always there: the extent is wider than any list, and a bar that came and went would
    // change the viewport that the extent is measured against.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ResultList::showLines(LineList lines) {
    model_->replace(std::move(lines));
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

void ResultList::showLines(std::size_t count, LineMaker makeLine) {
    model_->replace(count, std::move(makeLine));
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

const LineList& ResultList::lines() const {
    return model_->lines();
}

int ResultList::count() const {
    return model_->rowCount({});
}

std::size_t ResultList::heldBytes() const {
    return model_->heldBytes();
}

int ResultList::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ResultList::setCurrentRow(int row) {
    setCurrentIndex(model_->index(row, 0));
}

QString ResultList::lineText(int row) const {
    return model_->data(model_->index(row, 0), Qt::DisplayRole).toString();
}

QString compactedLine(const QString& line) {
    static const QRegularExpression padding(QStringLiteral(" {2,}"));
    return line.trimmed().replace(padding, QStringLiteral("  "));
}

QLabel* ResultList::addSelectedLinePanel(QWidget* window) {
    constexpr int kHeight = 34;
    QLabel* panel = makeStatusPanel(window, StatusPanelKind::Sunken);
    panel->setObjectName("panRiga");
    panel->setWordWrap(true);
    panel->setTextFormat(Qt::PlainText);
    panel->setGeometry(8, window->height() + 2, window->width() - 16, kHeight);
    window->setFixedSize(window->width(), window->height() + kHeight + 8);
    // The selection model is made anew with every model reset only when the model changes;
    // this list keeps one model, so one connection serves every result.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, panel,
            [this, panel](const QModelIndex& current) {
                panel->setText(current.isValid() ? compactedLine(lineText(current.row())) : QString());
            });
    connect(model_, &QAbstractItemModel::modelReset, panel, [panel] { panel->clear(); });
    return panel;
}

void ResultList::updateGeometries() {
    QListView::updateGeometries();
    // The sideways extent is the list's own, not that of its lines.
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, kScrollWidth - viewport()->width()));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(8);
}

void ResultList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || indexAt(event->position().toPoint()).isValid()) {
        QListView::mouseDoubleClickEvent(event);
        return;
    }
    emit doubleClicked(currentIndex());
}

ResultList* makeColumnList(QWidget* parent, const QRect& geometry) {
    auto* list = new ResultList(parent);
    list->setObjectName("lstRecords");
    list->setFont(style::font("Courier New", 9));
    list->setGeometry(geometry);
    return list;
}

} // namespace filmeria
