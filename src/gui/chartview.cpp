/*
 * Turns a chart model into QtCharts objects: the constructor builds one series and two axes, and
 * refresh() refills them, then places the value texts. The view holds only a reference to the
 * model, which must outlive it, and changed bars show after the next refresh(). The exported entry
 * point hands out the module object that makes and renders these views.
 */
#include "gui/chartview.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCoreApplication>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace gui {

namespace {

QColor chartColour(ui::Colour c)
{
    // Red is the high byte: 0xFF8000 gives red 255, green 128, blue 0.
    return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

/** The bar's value as it is shown above it. */
QString chartValueText(double v)
{
    return QString::number(v, 'g', 12);
}

} // namespace

ChartView::ChartView(const ui::Chart& model, QWidget* parent)
    : QChartView(parent)
    , m_model(model)
    , m_series(new QStackedBarSeries)
    , m_x(new QBarCategoryAxis)
    , m_y(new QValueAxis)
{
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false); // bars in their plain colours, edges sharp
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    c->setPlotAreaBackgroundBrush(QColor(0xF0, 0xF0, 0xF0));
    // One series and its two axes for the chart's life; a drawing replaces their contents.
    m_series->setBarWidth(0.7);
    // The chart takes ownership of these, and an axis must be in it before the series can attach.
    c->addSeries(m_series);
    c->addAxis(m_x, Qt::AlignBottom);
    c->addAxis(m_y, Qt::AlignLeft);
    m_series->attachAxis(m_x);
    m_series->attachAxis(m_y);
    // A resize or longer axis labels move the plot area, and the texts do not follow by
    // themselves.
    connect(c, &QChart::plotAreaChanged, this, [this] { placeValues(); });
    refresh();
}

void ChartView::refresh()
{
    QChart* c = chart();
    // Emptied first, so a plot area change during the redraw finds no texts to place against
    // half-built bars.
    qDeleteAll(m_values);
    m_values.clear();
    m_series->clear();

    c->setTitle(m_model.title());
    c->setPlotAreaBackgroundVisible(!m_model.backWallClear());
    m_y->setTitleText(m_model.leftAxisTitle());

    const QList<ui::ChartBar>& bars = m_model.bars();
    QList<ui::Colour> colours;
    for (const ui::ChartBar& b : bars)
        if (b.colour != ui::colour::None && !colours.contains(b.colour))
            colours << b.colour;
    for (ui::Colour colour : colours) {
        auto* set = new QBarSet(QString::number(colour, 16));
        // Bars of red 5, blue 3, red 2 give a red set 5, 0, 2 and a blue set 0, 3, 0, so each
        // stack is as high as its one bar.
        for (const ui::ChartBar& b : bars)
            set->append(b.colour == colour ? b.value : 0.0);
        m_series->append(set);
        // After the theme has coloured the set.
        set->setBrush(QBrush(chartColour(colour), Qt::SolidPattern));
        set->setPen(Qt::NoPen);
    }

    // A category axis keeps each label once: equal labels are told apart invisibly.
    QStringList labels;
    for (const ui::ChartBar& b : bars) {
        QString label = b.label;
        while (labels.contains(label))
            label += QChar(0x200B);
        labels << label;
    }
    m_x->clear();
    m_x->append(labels);
    m_x->setLabelsAngle(bars.size() > 8 ? -60 : 0);

    double low = 0, high = 0;
    for (const ui::ChartBar& b : bars)
        if (b.colour != ui::colour::None)
            low = std::min(low, b.value), high = std::max(high, b.value);
    // Equal only when both are 0, as with no bars; the axis still needs a height.
    if (low == high)
        high = 1;
    // With low -20 and high 80 the room is 15, so the range is -35 to 95 before rounding.
    const double room = (high - low) * 0.15; // for the values above and below the bars
    m_y->setRange(low < 0 ? low - room : 0, high > 0 ? high + room : 0);
    m_y->applyNiceNumbers();

    for (const ui::ChartBar& b : bars) {
        auto* t = new QGraphicsSimpleTextItem(b.colour == ui::colour::None ? QString() : chartValueText(b.value), c);
        t->setZValue(10);
        m_values << t;
    }
    placeValues();
}

QPointF ChartView::barMiddle(int i) const
{
    if (i < 0 || i >= m_model.bars().size())
        return {};
    // Category i is centred on x = i; the point then goes from chart to scene to view coordinates.
    const QPointF p = chart()->mapToPosition(QPointF(i, m_model.bars()[i].value / 2), m_series);
    return mapFromScene(chart()->mapToScene(p));
}

void ChartView::placeValues()
{
    const QList<ui::ChartBar>& bars = m_model.bars();
    // The model may hold fewer bars than at the last refresh when the plot area changes.
    for (int i = 0; i < m_values.size() && i < bars.size(); ++i) {
        QGraphicsSimpleTextItem* t = m_values[i];
        const QPointF end = chart()->mapToPosition(QPointF(i, bars[i].value), m_series);
        const QRectF box = t->boundingRect();
        const double top = bars[i].value < 0 ? end.y() + 2 : end.y() - box.height() - 2;
        t->setPos(end.x() - box.width() / 2, top);
    }
}

namespace {

class QtChartModule final : public ChartModule
{
public:
    QWidget* makeView(const ui::Chart& model, QWidget* parent) override { return new ChartView(model, parent); }
    // The cast is unchecked: pass only a widget from makeView.
    void refresh(QWidget* view) override { static_cast<ChartView*>(view)->refresh(); }
    ChartImage render(const ui::Chart& model, QSize size) override;
};

ChartImage QtChartModule::render(const ui::Chart& model, QSize size)
{
    ChartView view(model);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.show();
    // The pending layout must run before the picture and positions are read.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ChartImage out;
    out.image = view.grab().toImage();
    out.plotArea = view.chart()->plotArea();
    for (int i = 0; i < model.bars().size(); ++i)
        out.barMiddles << view.barMiddle(i);
    return out;
}

} // namespace

} // namespace gui

extern "C" Q_DECL_EXPORT gui::ChartModule* brannock_chart_module()
{
    // Made on the first call and shared by later ones; callers must not delete it.
    static gui::QtChartModule module;
    return &module;
}
