#pragma once

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/parameterbinding.h"
#include "workflow/workflowcontext.h"

#include <QStringList>

namespace quillon {

// A fresh program state with its parameter table, the input form bound to it
// and hooks that record what they were asked to do.
struct FormFixture
{
    FormFixture()
    {
        DefineParameterTable(state.Parameters, sink, state.DefaultAutoLoadLevel);
        AddInputControls(form);
        ctx.hooks.RecalculateAll = [this] { calls.append(QStringLiteral("RecalculateAll")); };
        ctx.hooks.RunAutomaticLoading = [this] { calls.append(QStringLiteral("RunAutomaticLoading")); };
        ctx.hooks.UpdateMainSystemData = [this](int index) {
            calls.append(QStringLiteral("UpdateMainSystemData %1").arg(index));
        };
        ctx.hooks.KVA_ISCChange = [this] { calls.append(QStringLiteral("KVA_ISCChange")); };
        ctx.hooks.UpdatePcc2Texts = [this] { calls.append(QStringLiteral("UpdatePcc2Texts")); };
        BindParameterFields(ctx);
    }

    GlobalState state;
    RecordingMessageSink sink;
    FormModel form;
    WorkflowContext ctx{state, form, sink};
    QStringList calls;
};

} // namespace quillon
