/*
 * Holds the launcher's buttons as a vector that is built on the first call and then returned by
 * reference for the rest of the run. Each entry pairs a caption with the window names of that
 * button, in the order shown. The vector index is the button index that launcherPlace places and
 * that Visuals uses to read captions.
 */
#include "models/LauncherTable.h"

namespace models {

const std::vector<LauncherButton>& launcherTable()
{
    // The entries' order is the button index, and there are 24 of them, matching kLauncherButtons.
    // Visuals reads table[i] for every button with no bounds check, so this table must never hold
    // fewer entries. For example, index 9, "Systems Acceptance", is placed by launcherPlace at
    // column 9 / 8 = 1 (left 2640) and row 9 mod 8 = 1 (top 480). The window names must match the
    // catalogue row names exactly, including case ("BCG", "SERVQUAL"), because the catalogue's
    // lookup compares them character for character.
    static const std::vector<LauncherButton> table = {
        {"Innovation Roadmap", {"InnovationProcess"}},
        {"Strategy Analysis",
         {"Ansoff", "BalancedScorecard", "BCG", "BenchmarkingCharts", "FiveForces", "Ocean",
          "PEST", "SWOT", "ValueGrid", "VerticalIntegration", "GrowthShareMatrix", "HaxWile",
          "SevenS"}},
        {"Cause Analysis", {"RootCause"}},
        {"Organisational Structure",
         {"MechanisticOrganic", "SixBoxes", "SixCoordinationMechanisms", "StarModel",
          "BUSINESSECOSYSTEM"}},
        {"Marketing",
         {"SegmentationProcess", "ConsumerAnalysis", "FiveProductLevels", "MarketingMix",
          "SevenMarketingSteps", "SYSTEMDYNAMICS"}},
        {"Service Management", {"SERVQUAL", "ServiceValueChain"}},
        {"Risk Management",
         {"RiskManagementPlus", "RiskReward", "RiskSourceTriggerConsequence", "RiskZones"}},
        {"Stakeholder Analysis", {"STAKEHOLDERANALYSIS", "AttitudeAlignment"}},
        {"Workflow Analysis", {"WorkflowProcess", "SIPOC", "BPR"}},
        {"Systems Acceptance", {"SystemsAcceptance", "ITProjectLifecycle", "PureWaterfall"}},
        {"Motivation", {"MotivationDomains"}},
        {"Eureka! Process",
         {"Startup", "IdeaSuccessProbability", "CreativeCriticalThinking", "DiffusionInnovations",
          "CreativityVersusInnovation"}},
        {"Business Continuity", {"BusinessContinuity", "BusinessContinuityPlanning"}},
        {"Action Processes", {"Deming", "RiskProcessFourStage"}},
        {"Group Processes", {"FSNP"}},
        {"Leadership Qualities",
         {"LeadershipQualities", "CoreQuadrants", "Covey", "EmotionalManagement",
          "FiveManagementFunctions", "ManagerialRoles", "MBO", "SMART", "SocialPower",
          "ThreePointEstimate"}},
        {"Team Roles", {"TeamRoles", "TeamRoleAssignments", "SixHats"}},
        {"Change Management",
         {"ChangeBPR", "ChangePhases", "ChangeManagementFramework", "ChangeCurve",
          "ChangeIceberg", "ChangeMicrostages"}},
        {"Scenario Planning", {"MilitaryScenarioPlanning", "ScenarioPlanning"}},
        {"Country Analysis", {"CountryAnalysis", "CulturalDimensions"}},
        {"Learning Pyramid", {"LearningPyramid", "DOUBLELOOPLEARNING", "KnowledgeStrategicGap"}},
        {"Kaizen", {"Kaizen"}},
        {"Strategy Implementation", {"ImplementingStrategy", "StrategicDialogue"}},
        {"Corporate Growth Phases",
         {"Greiner", "CorporateLifeCycle", "ThreeHorizons", "HypeCycle", "ProductLifeCycle"}},
    };
    // The table is built once, on the first call; later calls return the same vector.
    return table;
}

} // namespace models
