/*
 * Builds a dialog that edits one filter condition: a combo box of operators (all but InPeriod) and
 * a line edit for the value, both preset from the condition passed in. The value editor is
 * disabled while Blank or NonBlank is chosen, and condition() reads the two widgets back, leaving
 * the value empty for those two operators.
 */
#include "gridfilterdialog.h"

#include "texts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

GridFilterDialog::GridFilterDialog(const QString &caption, const GridFilterCondition &initial, QWidget *parent)
    : QDialog(parent), m_op(new QComboBox(this)), m_value(new QLineEdit(this))
{
    setWindowTitle(tr_("grid.filterCustomTitle"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(tr_("grid.filterShowRows"), this));
    auto *form = new QFormLayout;
    using Op = GridFilterCondition::Op;
    for (Op op : {Op::Equals, Op::NotEquals, Op::Less, Op::LessEqual, Op::Greater, Op::GreaterEqual, Op::Like,
                  Op::NotLike, Op::Blank, Op::NonBlank})
        m_op->addItem(GridFilter::operatorText(op), int(op));
    // findData gives -1 for an operator missing from the list, such as InPeriod, so std::max falls
    // back to the first item, Equals.
    m_op->setCurrentIndex(std::max(0, m_op->findData(int(initial.op))));
    m_value->setText(initial.value.toString());
    form->addRow(caption, m_op);
    form->addRow(QString(), m_value);
    lay->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);
    // Runs once at the end of construction and again on every operator change, so the editor's
    // enabled state also matches the initial operator.
    auto sync = [this] {
        const auto op = Op(m_op->currentData().toInt());
        m_value->setEnabled(op != Op::Blank && op != Op::NonBlank);
    };
    connect(m_op, &QComboBox::currentIndexChanged, this, sync);
    sync();
}

GridFilterCondition GridFilterDialog::condition() const
{
    GridFilterCondition c;
    c.op = GridFilterCondition::Op(m_op->currentData().toInt());
    if (c.op != GridFilterCondition::Op::Blank && c.op != GridFilterCondition::Op::NonBlank)
        c.value = m_value->text();
    return c;
}

} // namespace ui
