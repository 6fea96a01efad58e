// What the template processor asks when it meets a keyword it does not know itself. An object
// that answers keywords implements this interface beside its object-manager class:
//
//   class ToolKeywords : public Zanth::OM::MethodicObject, public Zanth::Vaziver::IKeywordProcessor
//   {
//     int GetKeywordValue(const QueryRequisition& asked, QueryResult& answer) override;
//   };
//
// The requisition and the result are the template processor's own records; this header only
// names them, so that a processor can be declared without pulling the processor in.
#pragma once

#include "korv/om/object.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver {

struct QueryRequisition;
struct QueryResult;

class QELUTILS_API IKeywordProcessor : public OM::IBaseOMInterface {
 public:
  ~IKeywordProcessor() override;

  /// 0 when the keyword is known and `result` is filled; anything else when it is not. This form
  /// raises the object manager's abstract-method error (580203): every processor overrides it.
  virtual int GetKeywordValue(const QueryRequisition& requisition, QueryResult& result);

 protected:
  IKeywordProcessor() = default;
  IKeywordProcessor(const IKeywordProcessor&) = default;
  IKeywordProcessor& operator=(const IKeywordProcessor&) = default;
};

}  // namespace Zanth::Vaziver
