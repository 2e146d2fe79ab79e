#include "component/kzv_shared_factory_mermaid.h"

#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "core/kzv_itemhost.h"
#include "items/kzv_base_flow.h"

#include "platform/exceptions.h"
#include "platform/regex.h"
#include "platform/string_list.h"

#include <QScopeGuard>
#include <QStringList>
#include <algorithm>

namespace {

// Trims spaces and control characters at both ends.
QString Trimmed(const QString& aText) {
    qsizetype first = 0, last = aText.size();
    while (first < last && aText[first].unicode() <= 32) ++first;
    while (last > first && aText[last - 1].unicode() <= 32) --last;
    return aText.mid(first, last - first);
}

}  // namespace

void TMermaidParser::ParseMermaidCode(const QString& MermaidCode) {
    static const TRegEx node(
        QStringLiteral(R"((\w+)\s*(\[\[|\(\(\(|\(|\[\(\(|\[|\{)([^()\[\]{}]*)\]\]?\)?\)?\}?\]?\)?)"));
    static const TRegEx connection(QStringLiteral(R"((\w+)\s*--(x|-|o)?-->\s*(\w+)\s*\|\|\s*(.*))"));
    std::vector<TNode> nodes;
    QHash<QString, size_t> index;
    std::vector<TConnection> connections;
    for (const QString& line : MermaidCode.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (const auto m = node.Match(line); !m.empty()) {
            if (index.contains(m[1].Text)) throw Exception(QStringLiteral("Duplicates not allowed"));
            const QString declaration = line.mid(m[2].Start, m[0].Start + m[0].Text.size() - m[2].Start);
            index.insert(m[1].Text, nodes.size());
            nodes.push_back({m[1].Text, 0, Trimmed(m[3].Text), GetNodeType(declaration)});
        }
        if (const auto m = connection.Match(line); !m.empty())
            connections.push_back({m[1].Text, m[3].Text, Trimmed(m[4].Text)});
    }
    FNodes = std::move(nodes);
    FIndex = std::move(index);
    FConnections = std::move(connections);
}

// The longer brackets are tested before the shorter ones they hold.
TNodeType TMermaidParser::GetNodeType(const QString& aDeclaration) {
    using enum TNodeType;
    const auto has = [&](const char* aOpen, const char* aClose) {
        return aDeclaration.contains(QLatin1String(aOpen)) && aDeclaration.contains(QLatin1String(aClose));
    };
    if (has("(((", ")))")) return ntLoopStop;
    if (has("[((", "))]")) return ntDatabase;
    if (has("[[", "]]")) return ntSubroutine;
    if (has("((", "))")) return ntStartEnd;
    if (has("{", "}")) return ntDecision;
    if (aDeclaration.startsWith(u'[') && aDeclaration.endsWith(u']'))
        return aDeclaration.contains(QLatin1String("Document")) ? ntDocument : ntProcess;
    if (aDeclaration.contains(QLatin1String("(Link"))) return ntLink;
    return ntUnknown;
}

TNode* TMermaidParser::FindNode(const QString& aID) {
    const auto it = FIndex.constFind(aID);
    return it == FIndex.constEnd() ? nullptr : &FNodes[*it];
}

namespace {

TKZVFlowType FlowTypeOf(TNodeType aType) {
    using enum TNodeType;
    using enum TKZVFlowType;
    switch (aType) {
        case ntProcess: return ftProcess;
        case ntDecision: return ftDecision;
        case ntStartEnd: return ftStart;
        case ntSubroutine: return ftStep;
        case ntLoopStop: return ftEnd;
        case ntDatabase: return ftDatabase;
        case ntDocument: return ftDocument;
        case ntTerminal: return ftTerminator;
        case ntLink:
        case ntUnknown: break;
    }
    return ftPredefined;
}

// With unique IDs the label tells IDs apart regardless of case, as SetID compares them.
bool IDsFitLabel(const std::vector<TNode>& aNodes, const TKZorvek& aOwner) {
    if (!aOwner.Options().Contains(TKZorvekOption::loUniqueID)) return true;
    QStringList ids;
    for (const TNode& node : aNodes) ids.append(node.ID);
    std::sort(ids.begin(), ids.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return std::adjacent_find(ids.begin(), ids.end(), AnsiSameText) == ids.end();
}

}  // namespace

// The text is parsed and its IDs checked before the label is cleared, so that a
// text that does not fit leaves the label as it was; the update bracket closes on
// every path. Host code hears of the import once it is whole, so that each item
// made stays here until then.
bool TKZVFactory::ReadMermaid(TKZorvek& aOwner, const QString& aMermaid) {
    TMermaidParser parser;
    try {
        parser.ParseMermaidCode(aMermaid);
    } catch (const Exception&) {
        return false;
    }
    if (!IDsFitLabel(parser.Nodes(), aOwner)) return false;
    const TKZVHostCallsWait calls(aOwner);
    aOwner.BeginUpdate(true);
    const auto bracket = qScopeGuard([&aOwner] { aOwner.EndUpdate(); });
    aOwner.Clear({TKZVClear::cleAll}, true);
    constexpr int64_t kWidth = 40000, kHeight = 20000;
    int64_t x = 1000;
    for (const TNode& node : parser.Nodes()) {
        // Held: host code has not run yet, so the node is here.
        TKZVBaseItem& item = *AddBaseFlow(aOwner, x, 1000, kWidth, kHeight, FlowTypeOf(node.NodeType));
        item.SetID(node.ID);
        static_cast<TKZVBaseFlow&>(item).SetText(node.Text);
        parser.FindNode(node.ID)->InId = item.InID();
        x += kWidth + kWidth / 2;
    }
    for (const TConnection& c : parser.Connections()) {
        const TNode* from = parser.FindNode(c.FromNode);
        const TNode* to = parser.FindNode(c.ToNode);
        if (from && to) AddBaseLink(aOwner, from->InId, to->InId, 1, 1, TKZLinkType::ltDirLine);
    }
    return true;
}
