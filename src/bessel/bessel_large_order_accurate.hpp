// The accurate paths of J_nu(x) and Y_nu(x) of large order, |nu| >= 1000,
// in double-double (tools/double_double.hpp), and the rounding tests of the
// float functions there (J, Y and the spherical j_n, y_n from n = 1000 on):
// the expansions of bessel_large_order.hpp with every quantity carried to
// about 2^-100, by the same regions (t = nu^(2/3) zeta):
//
//   t > 20     Debye's form, z = sech a < 1, with U_0 .. U_23: the exponent
//              nu (atanh s - s), s = tanh a = sqrt(1 - z^2), from the
//              series s^3 g(s^2), g(q) = sum q^k/(2k + 3), for s <= 0.3 and
//              from the double-double logarithm beyond
//   |t| <= 20  the uniform expansion about the turning point: zeta from
//              zeta = q (3 g(q)/2)^(2/3), q = 1 - z^2 (both sides of the
//              turning point: (2/3) zeta^(3/2) = atanh s - s = s^3 g(s^2),
//              and (2/3)(-zeta)^(3/2) = tan b - b = w^3 g(-w^2)), so that
//              zeta/(1 - z^2) has no 0/0 at z = 1; Ai, Ai', Bi, Bi' by their
//              Taylor series (44 terms) about the nearest integer, from
//              tabulated double-double values; A_1, A_2, B_0, B_1 from the
//              double fits (their terms are below 2^-17 of the value)
//   t < -20    Debye's form, z = sec b > 1, with U_0 .. U_23 at i cot b, and
//              the phase xi = x + nu (2 atan s - s) - (nu/2 + 1/4) pi with
//              its second part reduced modulo 2 pi in 320-bit fixed point
//              (debye_phase_without_x) and x reduced exactly against pi/2
//              (tools::reduce_half_pi_multiple: the float x)
// and for a negative order the reflection J_-u = cos(u pi) J_u - sin(u pi) Y_u,
// Y_-u = sin(u pi) J_u + cos(u pi) Y_u, u reduced exactly against 2.
//
// Accuracy: Debye's sums with 24 terms leave their 25th, below 6e-29 of the
// value (2^-94) from |t| = 20 on; the uniform expansion leaves A_3/nu^6 and
// B_2/nu^(16/3), near 1e-19 (2^-63) of the value at the order 1000 and
// below 1e-24 from the order 10^4 on, and the double fits of B_0 and B_1
// near 2^-70 at the order 1000. Measured against the tables of
// tools/reference/bessel_large_order.py: tests/test_bessel_large_order.cpp.
// Time: 2 to 10 us (the fixed-point phase, the sums of 300 coefficients).
//
// The rounding tests (bessel_jy_large_order_narrowed): the double result of
// the float function's own path, its bound from the region that computed
// it (bessel_jy_large_order's, or that of the modulus-phase forms of
// bessel_jy_series.hpp beyond x = 90.51 nu), and the path above behind it.
// The region is identified by evaluating it again and comparing: a result
// that no region reproduces (the limits beyond the double range, the power
// series far below the order) is narrowed as it stands.
#ifndef MIREL_BESSEL_BESSEL_LARGE_ORDER_ACCURATE_HPP
#define MIREL_BESSEL_BESSEL_LARGE_ORDER_ACCURATE_HPP

#include <cmath>
#include <limits>

#include "bessel/bessel_jn_yn.hpp"
#include "bessel/bessel_jy.hpp"
#include "bessel/bessel_jy_accurate.hpp"
#include "bessel/bessel_jy_series.hpp"
#include "bessel/bessel_large_order.hpp"
#include "bessel/cyl_bessel_jy.hpp"
#include "bessel/sph_bessel.hpp"
#include "policies/narrow_correctly.hpp"
#include "policies/narrow_result.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

inline constexpr int debye_accurate_terms = 24;

// Debye's P_k(q), U_k(p) = p^k P_k(p^2), k = 0 .. 23, in double-double:
// row k holds c_k0 .. c_kk (tools/coefficients/bessel_large_order_accurate.py).
inline tools::double_double debye_polynomial_accurate(int k, tools::double_double q) {
  static constexpr tools::double_double c[] = {
      {1.0, 0.0},
      {0.125, 0.0}, {-0.20833333333333334, 9.25185853854297e-18},
      {0.0703125, 0.0}, {-0.4010416666666667, 1.850371707708594e-17}, {0.3342013888888889, -6.1679056923619804e-18},
      {0.0732421875, 0.0}, {-0.8912109375, 2.2204460492503132e-17}, {1.8464626736111112, -4.9343245538895844e-17}, {-1.0258125964506173, 2.741291418827547e-18},
      {0.112152099609375, 0.0}, {-2.3640869140625, -1.7763568394002506e-16}, {8.78912353515625, 0.0}, {-11.207002616222994, -1.75442650804963e-16}, {4.669584423426247, 7.310110450206792e-17},
      {0.22710800170898438, 0.0}, {-7.368794359479632, 4.314009467114894e-16}, {42.53499874538846, -1.7368822429691337e-15}, {-91.81824154324002, 3.157967714489334e-15}, {84.63621767460073, 5.321760407750545e-15}, {-28.212072558200244, -5.896822429833479e-16},
      {0.5725014209747314, 0.0}, {-26.491430486951554, -1.522591576628786e-15}, {218.1905117442116, -4.1504718533288394e-16}, {-699.5796273761325, -2.021099337273174e-14}, {1059.9904525279999, 0.0}, {-765.2524681411817, 3.773966355093427e-14}, {212.57013003921713, -1.0483239875259517e-14},
      {1.7277275025844574, 0.0}, {-108.09091978839466, 2.0301221021717147e-15}, {1200.9029132163525, -8.185452315956354e-14}, {-5305.646978613403, -1.0105496686365869e-13}, {11655.393336864534, -6.736997790910579e-13}, {-13586.550006434138, 2.470232523333879e-13}, {8061.722181737309, 1.2822475219325692e-13}, {-1919.457662318407, 7.774347587933505e-14},
      {6.074042001273483, 0.0}, {-493.915304773088, -1.6240976817373718e-14}, {7109.514302489364, -4.0537478136164803e-13}, {-41192.65496889755, -1.1641532182693482e-12}, {122200.46498301746, -5.389598232728463e-13}, {-203400.17728041555, 1.3733494755989567e-11}, {192547.00123253153, -5.18998348336815e-13}, {-96980.59838863752, 4.439579888550675e-12}, {20204.29133096615, -3.185826755994386e-13},
      {24.380529699556064, 0.0}, {-2499.8304818112097, 4.134066826240583e-14}, {45218.76898136273, -3.1182675489357538e-12}, {-331645.1724845636, 2.7562713339215233e-11}, {1268365.2733216248, -6.36403759320577e-11}, {-2813563.226586534, 6.531394599069456e-11}, {3763271.297656404, 1.4191277914522553e-10}, {-2998015.9185381066, -1.446807703363552e-10}, {1311763.6146629772, 3.233956090006817e-11}, {-242919.18790055133, -5.992093413582341e-13},
      {110.01714026924674, 0.0}, {-13886.08975371704, -1.6536267304962332e-13}, {308186.4046126624, 1.1399900195135257e-11}, {-2785618.1280864547, 1.1719142397244771e-11}, {13288767.166421818, 7.138091691390232e-10}, {-37567176.66076335, 1.8011965432468756e-09}, {66344512.27472903, -1.6793555594558278e-09}, {-74105148.21153265, -5.37025334557379e-09}, {50952602.49266464, -4.2562577689645394e-10}, {-19706819.118432228, 5.953113910375465e-10}, {3284469.853072038, -9.921856517292441e-11},
      {551.3358961220206, 0.0}, {-84005.43360302408, -4.194487802931791e-12}, {2243768.1779224495, -1.1111612310538031e-10}, {-24474062.72573873, 1.8137784072492577e-09}, {142062907.7975331, 3.0268819062729125e-10}, {-495889784.2750303, 5.667696518297616e-09}, {1106842816.8230145, -2.9497291338716253e-08}, {-1621080552.1083372, 8.867699501580073e-08}, {1553596899.57058, 5.0512369091262994e-08}, {-939462359.6815784, -4.795389808732889e-09}, {325573074.18576574, 5.764612852043133e-09}, {-49329253.66450996, -2.4538523769297715e-09},
      {3038.090510922384, 2.1316282072803006e-13}, {-549842.3275722887, 2.999980994003623e-12}, {17395107.553978164, 7.891248278327914e-10}, {-225105661.88941526, -1.3674432755088053e-08}, {1559279864.8792574, 7.278262960317946e-08}, {-6563293792.619285, 2.977867604927753e-07}, {17954213731.1556, -1.421312637896172e-06}, {-33026599749.800724, 8.894500229492214e-07}, {41280185579.753975, -9.594193102229025e-07}, {-34632043388.158775, -2.5933125695855954e-06}, {18688207509.295826, -1.0358860338222083e-06}, {-5866481492.051847, 2.3027504140306418e-07}, {814789096.1183121, -5.491691405807524e-09},
      {18257.755474293175, -5.204725539442734e-13}, {-3871833.442572613, 1.6045099670037843e-10}, {143157876.71888897, 1.3061763446875643e-08}, {-2167164983.223795, -1.563846270652112e-07}, {17634730606.83497, 8.162574427075843e-07}, {-87867072178.02327, 3.976684408309931e-06}, {287900649906.1506, 1.4992444542057202e-05}, {-645364869245.3765, -3.843713368994747e-05}, {1008158106865.3821, 1.4691000164830029e-05}, {-1098375156081.2233, -4.0225502035415195e-05}, {819218669548.5773, 5.813349082549216e-05}, {-399096175224.4665, -6.256015873241855e-06}, {114498237732.0258, 7.340472219129562e-06}, {-14679261247.695616, -8.921798067393669e-07},
      {118838.42625678325, 4.73276973167458e-12}, {-29188388.122220814, 8.24630541008186e-10}, {1247009293.5127103, -8.044615024632213e-09}, {-21822927757.529224, 6.663531774752527e-07}, {205914503232.41, 1.2026972350532642e-05}, {-1196552880196.1816, 4.165083931393677e-05}, {4612725780849.132, 0.00013086631603357875}, {-12320491305598.287, -5.041270065317654e-05}, {23348364044581.84, 0.0010939074678027203}, {-31667088584785.16, 0.001753697432114312}, {30565125519935.32, 0.00029922003688280096}, {-20516899410934.438, 0.00010923952203080414}, {9109341185239.898, 0.0005184078765412966}, {-2406297900028.504, -5.484089159221166e-05}, {286464035717.679, 2.687372965383472e-05},
      {832859.3040162893, -2.2408325195399925e-12}, {-234557963.52225152, -8.195681583301545e-09}, {11465754899.448236, 6.9146825739704e-07}, {-229619372968.24646, -8.205015977323141e-06}, {2485000928034.0854, -0.00012557129763436203}, {-16634824724892.48, -4.990692506018648e-05}, {74373122908679.14, 0.0043161472895371705}, {-232604831188939.94, 0.012267825139398225}, {523054882578444.6, 0.030579053519617004}, {-857461032982895.0, -0.05139619870891977}, {1026955196082762.5, -0.01118625941940598}, {-889496939881026.5, 0.05818717428082259}, {542739664987659.75, -0.027297940876031417}, {-221349638702525.2, -0.008465593797940754}, {54177510755106.05, 0.0021299184371877415}, {-6019723417234.006, 0.00041438406253469537},
      {6252951.493434797, -3.865162324315913e-11}, {-2001646928.1917763, -5.5895173190671144e-08}, {110997405139.17902, -3.319540579303467e-06}, {-2521558474912.8545, -0.0001291250384974184}, {31007436472896.46, 0.00047969069923627257}, {-236652530451649.25, -0.0016817769490479772}, {1212675804250347.5, -0.08347409274266177}, {-4379325838364015.5, 0.06221990148207125}, {1.1486706978449752e+16, 0.10969241162584643}, {-2.2268225133911144e+16, 1.4378061731226317}, {3.213827526858624e+16, 1.2000061927955061}, {-3.4447226006485144e+16, -0.697797083098803}, {2.705471130619708e+16, 1.2410141980587939}, {-1.5129826322457682e+16, 0.8191536388396552}, {5705782159023671.0, -0.19038130549430624}, {-1301012723549699.5, 0.07320133364031103}, {135522158703093.69, 0.0027915277458009334},
      {50069589.531988926, -2.341696278752208e-10}, {-18078220384.658062, -1.7359336824783256e-06}, {1128709145410.874, 5.514112490847765e-05}, {-28863837631414.76, 0.001464606836985286}, {400044457043036.25, -0.00848665491873451}, {-3450385511846272.5, 0.007988168075035336}, {2.0064271476309532e+16, -1.1998994791285955}, {-8.270945651585064e+16, -2.7872593795120078}, {2.4960365126160426e+17, 1.0994262490257147}, {-5.62631788074636e+17, 3.6050883003390286}, {9.575335098169139e+17, -53.646610448011636}, {-1.2336116931960694e+18, -126.23869780575751}, {1.1961991142756308e+18, -62.93154097332018}, {-8.592577980317548e+17, -47.058132886681065}, {4.4347954614171904e+17, 0.6002566704378016}, {-1.5552983504313904e+17, 14.378735106998466}, {3.3192764720355224e+16, -1.9053475668597064}, {-3254192619642669.0, 0.16719093792742218},
      {425939216.5047669, 2.3722783073083313e-08}, {-172283238717.3505, -4.351165389691585e-06}, {12030115826419.191, 0.0003218495034461688}, {-343965304743075.94, -0.009969841916872585}, {5335106978708839.0, -0.3244933090475105}, {-5.1605093193485224e+16, -3.436521091633785}, {3.37667624979061e+17, -29.701132051042208}, {-1.5736434765189599e+18, 0.09919486967902492}, {5.402894876715982e+18, 63.22186129704639}, {-1.3970803516443374e+19, -286.72472411321627}, {2.757282981650519e+19, 297.4760560218067}, {-4.178861444656839e+19, 1838.451418433551}, {4.859942729324836e+19, 1399.5349873427062}, {-4.301555703831444e+19, 1232.5615044007272}, {2.846521225167657e+19, 1376.5053357384495}, {-1.3639420410571592e+19, 1023.1741287102249}, {4.47020096401231e+18, 153.29421203971864}, {-8.966114215270463e+17, -58.159716827547}, {8.30195760673191e+16, 0.6444182247728704},
      {3836255180.2304335, 4.386630815333497e-08}, {-1727704012352.9995, -1.072334098760704e-05}, {134124169151806.39, -0.005192558221735882}, {-4261935510426898.5, 0.1618222507624506}, {7.351663610930971e+16, -7.948715396557125}, {-7.921651119323832e+17, 18.29326405135501}, {5.789887667664653e+18, -180.90777631579593}, {-3.025566598990372e+19, 90.81851101051606}, {1.1707490535797259e+20, 2041.6371165883122}, {-3.434621399768417e+20, 1819.2278035386753}, {7.756704953461136e+20, 36799.356443569486}, {-1.360203777284994e+21, -113041.16586910207}, {1.8571089321463453e+21, -99942.47015222078}, {-1.9677247077053125e+21, 51003.61526975164}, {1.6016898573693598e+21, -41277.11947639088}, {-9.824438427689858e+20, -40346.14606291339}, {4.392792200888712e+20, 9721.738524615434}, {-1.351217503435996e+20, -7456.339614870099}, {2.5563802960529236e+19, -670.3675181368138}, {-2.242438856186775e+18, 13.891887555860867},
      {36468400807.06556, -8.525748418331797e-07}, {-18187262038511.04, 0.0018239306683172322}, {1561312393048467.2, 0.028412079969121828}, {-5.48403360388329e+16, -0.5552013880257937}, {1.0461721131134344e+18, 27.50769871440189}, {-1.2483700995047234e+19, 383.66847343581105}, {1.0126774169536592e+20, 1725.6131770457787}, {-5.8917941350694964e+20, 6237.529484394049}, {2.548961114664972e+21, -211211.45469498384}, {-8.405915817108351e+21, 511031.25904300093}, {2.1487414815055883e+22, -254784.89116140458}, {-4.302534303482379e+22, 1392545.7503787817}, {6.783661642951883e+22, 25425.4720415541}, {-8.423222750084323e+22, 4575080.6147933295}, {8.19433100543513e+22, 1213730.7466629413}, {-6.173206302884415e+22, 222791.62778210518}, {3.528435843903409e+22, 1797099.979353781}, {-1.4787743528433614e+22, -659415.556783413}, {4.285296082829494e+21, 22841.900479572494}, {-7.671943936729004e+20, 5584.762030048899}, {6.393286613940837e+19, -465.3968358374082},
      {364901081884.98334, 1.9125731907200446e-05}, {-200524401236271.12, 0.003458699494309353}, {1.894406984252143e+16, 1.86289224691111}, {-7.319501491566134e+17, 61.43705152479507}, {1.5365025218443373e+19, 436.59386429447267}, {-2.0197335419300872e+20, -11761.47531764243}, {1.8081594057131945e+21, -125237.34024300976}, {-1.1640246461465369e+22, -556284.8043708937}, {5.591591380366263e+22, -1770772.5070353434}, {-2.0566149136271542e+23, -9770702.5073511}, {5.8965434619782445e+23, 26294796.19036228}, {-1.3337178907798302e+24, -64255812.28449719}, {2.3967237744351682e+24, 122874115.56229351}, {-3.430872898515746e+24, 256321261.12037116}, {3.905264103536985e+24, -41142976.89464033}, {-3.511096528332644e+24, 9322426.64203044}, {2.461506085403875e+24, -85167311.36852309}, {-1.3170969618092387e+24, 99041415.00489147}, {5.194289094766812e+23, 22517755.035361756}, {-1.4228394823321413e+23, -3768529.99748112}, {2.417461500896379e+22, 553109.82144898}, {-1.91862023880665e+21, 22678.64909135079},
      {3833534661393.9443, 0.00013122393119411148}, {-2310915976132356.5, -0.056501437801947094}, {2.3920280120269997e+17, -9.5590517715003}, {-1.0121818379942089e+19, -128.76041022357393}, {2.3275346258089414e+20, -6904.649960787086}, {-3.3544689122226785e+21, 105704.05105740095}, {3.297557757461478e+22, -1263693.0038055223}, {-2.336107524486965e+23, -8651365.247561382}, {1.238524103792452e+24, -10576041.318417097}, {-5.0463598652544e+24, -394881520.63810563}, {1.6103128541137314e+25, 1029189090.5717467}, {-4.077501349206541e+25, -2332331778.7499013}, {8.26258535798955e+25, 8276757970.770969}, {-1.3459193994556415e+26, -7153011962.585098}, {1.7635713272326644e+26, 4087763675.906348}, {-1.8526731041549917e+26, -5758891227.63474}, {1.548092083577385e+26, -3773757361.870459}, {-1.0148048982766395e+26, -3775363299.198178}, {5.103920268388802e+25, -3616425942.2128887}, {-1.9006807535664433e+25, -460162977.5526161}, {4.936185283790662e+24, 86957805.86659832}, {-7.980021228256559e+23, -8812605.276679922}, {6.04547062746709e+22, 1938622.823990903},
      {42189715702840.97, -0.0038260766403908925}, {-2.778481101311081e+16, -0.6985502155912899}, {3.1385283211499996e+18, -17.67658422302169}, {-1.4486387749510863e+20, -1872.6580923046954}, {3.6341499869780876e+21, -42978.413539279754}, {-5.7179919065432055e+22, 2850768.3970153024}, {6.144339925144987e+23, 62488212.556748085}, {-4.766924608251481e+24, 203278437.62133044}, {2.774466490672939e+25, 1589910271.716819}, {-1.2449342046124282e+26, 330783341.94011056}, {4.392130563430048e+26, -31268812713.447014}, {-1.2355529146787609e+27, -34594564212.94786}, {2.7982068996977173e+27, -189685997376.10892}, {-5.131998439010333e+27, 59490301553.50994}, {7.641216535678268e+27, -396766668570.0224}, {-9.228395023257356e+27, -451986660046.8958}, {8.999255845917453e+27, -116561613907.0712}, {-7.02322235515725e+27, -465306232555.4892}, {4.322773732100187e+27, 47728612352.00609}, {-2.050902994929233e+27, 44008152510.27872}, {7.234243234844319e+26, -45920837648.21246}, {-1.7860680966743495e+26, 10345916516.415138}, {2.753863007576946e+25, 777184985.8984561}, {-1.9955529040412654e+24, 118748849.13779303},
  };
  const tools::double_double* row = c + k * (k + 1) / 2;
  tools::double_double poly = row[k];
  for (int j = k - 1; j >= 0; --j) poly = poly * q + row[j];
  return poly;
}

// sum_k w^k P_k(q): Debye's sum of the monotone side, q = p^2, w = +-p/nu.
inline tools::double_double debye_sum_accurate(tools::double_double q, tools::double_double w) {
  tools::double_double sum = {0, 0};
  for (int k = debye_accurate_terms - 1; k >= 0; --k) sum = sum * w + debye_polynomial_accurate(k, q);
  return sum;
}

// E and O of the oscillatory side (bessel_large_order.hpp), c = cot b.
inline void debye_sum_oscillatory_accurate(tools::double_double c, double nu, tools::double_double* even,
                                           tools::double_double* odd) {
  const tools::double_double w = c / nu;
  const tools::double_double q = -(c * c);
  const tools::double_double w2 = -(w * w);
  tools::double_double e = {0, 0};
  tools::double_double o = {0, 0};
  for (int m = debye_accurate_terms / 2 - 1; m >= 0; --m) {
    e = e * w2 + debye_polynomial_accurate(2 * m, q);
    o = o * w2 + debye_polynomial_accurate(2 * m + 1, q);
  }
  *even = e;
  *odd = w * o;
}

// g(q) = sum_k q^k/(2k + 3) for |q| <= 1/2, until the terms fall below 2^-108.
inline tools::double_double turning_series_accurate(tools::double_double q) {
  const double size = std::fabs(q.hi);
  const int terms = size == 0 ? 1 : std::min(160, static_cast<int>(std::ceil(-108 / std::log2(size))) + 1);
  tools::double_double sum = {0, 0};
  for (int k = terms; k >= 0; --k) sum = sum * q + tools::double_double{1, 0} / static_cast<double>(2 * k + 3);
  return sum;
}

// The real cube root, one Newton step from the double one.
inline tools::double_double dd_cbrt(tools::double_double a) {
  const double r = std::cbrt(a.hi);
  if (r == 0) return {0, 0};
  const tools::double_double cube = tools::two_prod(r, r) * r;
  return tools::two_sum(r, 0) + (a - cube) / (3 * r * r);
}

// Ai, Ai', Bi, Bi' at |t| <= 20.5 in double-double, as airy_near_turning_point.
inline void airy_accurate(tools::double_double t, tools::double_double w[4]) {
  static constexpr tools::double_double nodes[][4] = {
      {{-0.1764061270779847, 8.347103940120099e-18}, {0.8928628567364713, -1.6982694649533948e-17}, {-0.20013930932265134, -1.1730948285173227e-17}, {-0.7914290338395364, -3.499495262741119e-17}},
      {{-0.14166127688042265, -2.277210533911808e-18}, {-1.0049611250051396, -2.739330058124787e-17}, {0.2301210900945883, 4.896396161462834e-18}, {-0.6144737539560741, 7.912914669635321e-18}},
      {{0.2712045408044142, 2.5719570451318983e-17}, {-0.15903891520496802, 1.928869651748629e-18}, {0.038372488508384, 2.4532445209538787e-19}, {1.1511870941086417, 7.011946647953842e-17}},
      {{-0.10526230029095239, 3.714819415373774e-20}, {1.05868457664466, 9.703482014804684e-17}, {-0.25713592100234317, -1.1417681417102927e-17}, {-0.4378020657909875, 6.2714660524051575e-18}},
      {{-0.1430579316690997, -6.170197357425461e-18}, {-0.9747644416212727, 1.9002465215569413e-17}, {0.2431231514282272, 3.432148667677181e-18}, {-0.5684556059761354, 5.2472041060077e-17}},
      {{0.2782174908708289, 8.814967455566762e-18}, {0.272374204308642, 1.1339165417545894e-17}, {-0.06912659453101005, -6.27443743417283e-18}, {1.0764297530843747, 6.814729103939024e-17}},
      {{-0.2659834827840778, -2.3941510078657914e-18}, {0.44302487700284365, -1.2179277391987335e-17}, {-0.11966555279762452, -6.66474504780454e-18}, {-0.9974118189493335, -1.7786281753625953e-17}},
      {{0.17151043937053703, 1.2376211255178464e-17}, {-0.8715196778799533, -4.168320880186122e-17}, {0.2426132290926272, 2.0636664448657905e-18}, {0.6230972488192877, -7.669007940464018e-18}},
      {{-0.06655517505437313, -4.275630582141777e-18}, {1.0231104533679707, 4.5172197632788883e-17}, {-0.2957199120780731, 2.04923161868829e-17}, {-0.23673219783112331, -1.94630567964965e-18}},
      {{-0.008759589255702381, -2.290132004767377e-19}, {-1.0273278736645794, 2.809181531842468e-17}, {0.3096547674267819, 1.2905324621868262e-18}, {-0.022022995314464465, -1.6036117394568556e-18}},
      {{0.04024123848644319, 7.860115872583012e-19}, {0.99626504413279, 1.0665282929943753e-17}, {-0.3146798296438386, -1.7612398147863618e-17}, {0.11941411339990923, 5.262175140498386e-18}},
      {{-0.022133721547341403, -2.724595726225391e-19}, {-0.9756639809263316, -4.1456511884870356e-17}, {0.3249473234552449, 1.0455293570521094e-17}, {-0.05740051384366925, -1.6478269425939561e-18}},
      {{-0.0527050503563862, -1.006660893131437e-18}, {0.9355609381983065, 4.5716584322329305e-18}, {-0.33125158075113786, 4.074987806078481e-18}, {-0.1594504978129814, 1.1663552191760871e-17}},
      {{0.18428083525050565, -1.0668729619785365e-17}, {-0.7710081684101265, -1.0158216688490299e-17}, {0.293762071854414, 2.2627722129279857e-17}, {0.4982445900581135, -1.2461398201933359e-17}},
      {{-0.3291451736298231, -9.558018493592462e-18}, {0.3459354872813429, 1.553438339543456e-17}, {-0.14669837667055705, 7.900306222231637e-18}, {-0.812898785105067, -3.2686939620350536e-17}},
      {{0.35076100902411433, -1.4343622442789718e-17}, {0.32719281855444315, -1.7638052673612232e-17}, {-0.13836913490160058, -1.3528725639838027e-19}, {0.7784117730018992, 1.4044884641514184e-17}},
      {{-0.07026553294928951, -1.4456939960922211e-18}, {-0.7906285753685813, -4.806866356482143e-17}, {0.3922347057069993, -1.9705904730227783e-17}, {-0.1166705674383409, 4.823294562115543e-19}},
      {{-0.37881429367765806, -9.417840635514831e-18}, {0.3145837692165988, 6.112000024710101e-18}, {-0.19828962637492653, -1.2348855345025545e-17}, {-0.6756112226852585, -9.814440841289001e-18}},
      {{0.22740742820168558, -3.7020336253601335e-18}, {0.618259020741691, 7.011104359740996e-18}, {-0.4123025879563985, 2.601862932937343e-17}, {0.2787951669211695, 9.976907983218963e-18}},
      {{0.5355608832923521, 4.423005201723525e-17}, {-0.01016056711664521, 2.7815255495697437e-19}, {0.1039973894969446, 5.78662096013897e-18}, {0.5923756264227924, -4.9843676085028086e-17}},
      {{0.3550280538878172, 2.05233632436212e-17}, {-0.2588194037928068, 2.522243111610832e-17}, {0.6149266274460007, 5.0899207794891416e-17}, {0.4482883573538264, -2.5363237774417305e-17}},
      {{0.13529241631288141, 1.626263492529767e-18}, {-0.1591474412967932, -1.1061510477710944e-17}, {1.2074235949528713, -6.687709167324852e-17}, {0.9324359333927756, -6.95684304079475e-18}},
      {{0.03492413042327438, 6.367783122909129e-19}, {-0.05309038443365363, -4.575133702696549e-19}, {3.2980949999782148, -4.830412252586158e-17}, {4.10068204993289, 1.2825850068941403e-16}},
      {{0.006591139357460719, -6.575598500321582e-20}, {-0.011912976705951319, 2.300945116037168e-19}, {14.037328963730232, -5.806130774342885e-17}, {22.92221496638217, -8.568095308342289e-16}},
      {{0.0009515638512048018, 2.925807655575783e-20}, {-0.001958640950204179, 1.0205941666132514e-19}, {83.84707140846814, 9.248755356431551e-16}, {161.9266835046134, -5.806135869764323e-15}},
      {{0.00010834442813607442, -4.8895296183967285e-21}, {-0.0002474138908684625, 3.910347168307017e-21}, {657.7920441711711, 4.054357775793562e-14}, {1435.8190802179824, 7.27699957967872e-14}},
      {{9.947694360252889e-06, 7.491684412800265e-22}, {-2.4765200397034955e-05, 7.400868788699251e-22}, {6536.446104809864, -3.010226130386206e-13}, {15725.602621930477, 9.569240051774878e-14}},
      {{7.492128863997167e-07, 5.0232351554859864e-23}, {-2.008150894738792e-06, -5.468802531379473e-23}, {80327.79070943025, -2.9845728565373846e-12}, {209552.6708739713, 1.2787076913779917e-11}},
      {{4.6922076160992316e-08, 6.033589535696489e-25}, {-1.3414392979067865e-07, -9.39462255639558e-24}, {1199586.00412446, -1.1250397038596065e-10}, {3354342.3127445388, 1.1110709837946216e-10}},
      {{2.47116843087249e-09, -9.794253395628587e-26}, {-7.480641389658946e-09, -3.030139477258224e-25}, {21472868.891435347, 1.595904902492752e-09}, {63807489.78090821, 1.788816817369064e-09}},
      {{1.1047532552898686e-10, -7.711912802715521e-28}, {-3.5206336767389237e-10, 5.975810321396732e-27}, {455641153.54822516, -2.3413664840331007e-08}, {1429236134.4828658, -3.4275455661561104e-08}},
      {{4.2262758649603595e-12, 4.365997070149613e-29}, {-1.4111441246628517e-11, -2.8349217181926965e-28}, {11355782530.430477, -8.571977481410544e-07}, {37400168196.92698, -2.0496583969150606e-06}},
      {{1.3931846888753607e-13, 9.509986921024777e-30}, {-4.854736554985309e-13, 4.3965786226177744e-29}, {329807225829.07416, 1.8469924361823618e-05}, {1135507502443.3708, -0.00010720505090954176}},
      {{3.981776078833335e-15, 1.9272090544832695e-31}, {-1.4432080573972625e-14, -7.104576670163e-31}, {11086706719059.404, 0.0004502542241856419}, {39757544969908.34, 0.0016536751723178309}},
      {{9.920205491192377e-17, 4.489034057339645e-33}, {-3.729310110017901e-16, 1.8003058533068924e-32}, {428805361786534.1, 0.024537668352190303}, {1596691411588002.8, 0.03859514865553812}},
      {{2.1649625207379925e-18, -1.875673101620535e-34}, {-8.420567954017772e-18, -4.621139618648633e-34}, {1.8982099567493588e+16, 1.684789526625799}, {7.319749203407011e+16, -7.038111222818563}},
      {{4.1568888289170244e-20, -1.4060507239173398e-37}, {-1.669188676838181e-19, -1.4144234163219478e-36}, {9.572123906049187e+17, -3.415619188509619}, {3.8137435071218627e+18, -0.12285528755815625}},
      {{7.050197298388614e-22, 2.6758844232758643e-38}, {-2.917148219293314e-21, 1.8713354645780119e-37}, {5.475303811330587e+19, -511.9211442277012}, {2.249400291065727e+20, 3315.3873693142564}},
      {{1.0600466825247956e-23, 5.125512271662321e-41}, {-4.512001860681942e-23, -5.9483634783830934e-40}, {3.538918250356569e+21, -82139.44700702501}, {1.4964796503287851e+22, -700567.9470803683}},
      {{1.4177043777933528e-25, -7.022709457597237e-42}, {-6.198145827130015e-25, -9.728825691221052e-42}, {2.5755355522344584e+23, 12932842.867054978}, {1.1192350063395888e+24, -8558152.501190383}},
      {{1.6916728686705404e-27, -1.204637020510709e-43}, {-7.586391625748354e-27, -4.932340787025664e-43}, {2.103765049651104e+25, -38230349.85600115}, {9.381839336133965e+25, -6068039270.545335}},
  };
  constexpr int first_node = -20;
  constexpr int terms = 44;
  const double t0 = std::round(t.hi);
  const tools::double_double h = t - tools::double_double{t0, 0};
  const tools::double_double* node = nodes[static_cast<int>(t0) - first_node];
  for (int f = 0; f < 2; ++f) {
    tools::double_double a[terms];
    a[0] = node[2 * f];
    a[1] = node[2 * f + 1];
    a[2] = a[0] * t0 / 2;
    for (int k = 1; k + 2 < terms; ++k) a[k + 2] = (a[k] * t0 + a[k - 1]) / static_cast<double>((k + 1) * (k + 2));
    tools::double_double sum = a[terms - 1];
    tools::double_double dsum = a[terms - 1] * static_cast<double>(terms - 1);
    for (int k = terms - 2; k >= 1; --k) {
      sum = sum * h + a[k];
      dsum = dsum * h + a[k] * static_cast<double>(k);
    }
    w[2 * f] = sum * h + a[0];
    w[2 * f + 1] = dsum;
  }
}

inline constexpr tools::double_double bessel_dd_two_pi = {6.283185307179586, 2.4492935982947064e-16};

// J_u(x) and Y_u(x) for u >= 1000 and a float x > 0 (u below
// bessel_exact_phase_limit where x > u beyond the turning point).
inline bessel_jy_double_double bessel_jy_large_order_accurate_positive(double u, double x) {
  using tools::double_double;
  constexpr double one_and_half = 1.5;
  // q = 1 - z^2 = (u - x)(u + x)/u^2, the two factors exact as pairs.
  const double_double q = tools::two_sum(u, -x) * tools::two_sum(u, x) / u / u;
  const double d = (u - x) / u;
  if (std::fabs(d) <= 0.18) {
    // The same choice of region as bessel_jy_large_order.
    const double nu13_double = std::cbrt(u);
    if (std::fabs(nu13_double * nu13_double * (d * turning_point_zeta_ratio(d))) <= 20) {
      const double_double g = turning_series_accurate(q) * one_and_half;
      const double_double ratio = dd_cbrt(g * g);  // zeta/q
      const double_double zeta = q * ratio;
      const double_double nu13 = dd_cbrt({u, 0});
      const double_double t = nu13 * nu13 * zeta;
      const uniform_coefficients<double> c = uniform_expansion_coefficients(zeta.hi);
      const double inv_nu2 = 1 / (u * u);
      const double_double a = tools::two_sum(1, (c.a1 + c.a2 * inv_nu2) * inv_nu2);
      const double_double b = double_double{c.b0 + c.b1 * inv_nu2, 0} / (nu13 * u);
      const double_double phi = tools::dd_sqrt(tools::dd_sqrt(ratio * 4.0)) / nu13;
      double_double w[4];
      airy_accurate(t, w);
      return {phi * (w[0] * a + w[1] * b), -(phi * (w[2] * a + w[3] * b))};
    }
  }
  if (x < u) {
    const double_double s = tools::dd_sqrt(q);  // tanh a
    double_double exponent;
    if (s.hi <= 0.3) {
      exponent = s * q * turning_series_accurate(q) * u;
    } else {
      const double_double one = {1, 0};
      exponent = ((tools::dd_log(one + s) - tools::dd_log(one - s)) * 0.5 - s) * u;
    }
    const double_double p = double_double{1, 0} / s;
    const double_double w = p / u;
    const double_double half_log = tools::dd_log(bessel_dd_two_pi * s * u) * 0.5;
    // Beyond e^+-600 the value is far outside the float range: held there.
    const auto bounded_exp = [](double_double e) {
      return tools::dd_exp(e.hi > 600 ? double_double{600, 0} : (e.hi < -600 ? double_double{-600, 0} : e));
    };
    const double_double pp = p * p;
    return {bounded_exp(-exponent - half_log) * debye_sum_accurate(pp, w),
            -(bounded_exp(exponent - half_log) * debye_sum_accurate(pp, -w) * 2.0)};
  }
  const double_double tan_b = tools::dd_sqrt(-q);
  double_double even;
  double_double odd;
  debye_sum_oscillatory_accurate(double_double{1, 0} / tan_b, u, &even, &odd);
  const double_double f = tools::dd_sqrt(bessel_dd_two_over_pi / (tan_b * u));
  const debye_phase_angle angle = debye_phase_without_x(u, x);
  const tools::double_double_sin_cos a = tools::dd_sin_cos(angle.angle);
  const double_double cos_a[4] = {a.cos, -a.sin, -a.cos, a.sin};
  const double_double sin_a[4] = {a.sin, a.cos, -a.sin, -a.cos};
  const tools::reduced_argument r = tools::reduce_half_pi_multiple(static_cast<float>(x), 0);
  const tools::double_double_sin_cos b = tools::dd_sin_cos(r.r);
  const double_double cos_x[4] = {b.cos, -b.sin, -b.cos, b.sin};
  const double_double sin_x[4] = {b.sin, b.cos, -b.sin, -b.cos};
  const double_double cp = cos_a[angle.quadrant];
  const double_double sp = sin_a[angle.quadrant];
  const double_double cx = cos_x[r.quadrant];
  const double_double sx = sin_x[r.quadrant];
  const double_double cos_xi = cx * cp - sx * sp;
  const double_double sin_xi = sx * cp + cx * sp;
  return {f * (cos_xi * even + sin_xi * odd), f * (sin_xi * even - cos_xi * odd)};
}

// J_v(x) and Y_v(x), |v| >= 1000, a float x > 0.
inline bessel_jy_double_double bessel_jy_large_order_accurate(double v, double x) {
  const double u = std::fabs(v);
  const bessel_jy_double_double r = bessel_jy_large_order_accurate_positive(u, x);
  if (v >= 0) return r;
  const tools::double_double_sin_cos t = bessel_sin_cos_pi_accurate(u);
  return {t.cos * r.j - t.sin * r.y, t.sin * r.j + t.cos * r.y};
}

// The bound of the modulus-phase forms (asymptotic_bessel_j_large_x_2 and
// _y_, bessel_jy_series.hpp) for u >= 1000 beyond x = 90.51 u: with
// mu = 4u^2 and M = sqrt(2/(pi x)), M (2^-49 (1 + mu/(8x)) + 2 mu^5/(4x)^9
// + (mu/(4x^2))^4): the phase correction t ~ mu/(8x) to its relative
// rounding, the first omitted terms of t and of M^2 (with their leading
// coefficients doubled), and the roundings of the products.
inline double bessel_modulus_phase_error_bound(double u, double x) {
  const double mu = 4 * u * u;
  const double inv_4x = 0.25 / x;
  const double ratio = mu * inv_4x * inv_4x;  // mu/(4x)^2
  const double r4 = ratio * ratio * ratio * ratio;
  const double modulus = std::sqrt(0.6366197723675814 / x);
  return modulus * (0x1p-49 * (1 + mu * inv_4x / 2) + 2 * r4 * mu * inv_4x + 256 * r4);
}

// The bound of c, J_u(x) (or Y_u(x) with second_kind) for u >= 1000 and
// 0 < x < inf as bessel_jy, bessel_jn or bessel_yn computed it, up to its
// sign: the region that reproduces |c| (and the spacing of the subnormal
// doubles, where a relative bound says nothing), or -1 where none does.
inline double bessel_jy_large_order_error(double u, double x, double c, bool second_kind) {
  constexpr double subnormal_spacing = 0x1p-1072;
  if (!std::isfinite(c) || c == 0) return -1;
  if (u < bessel_exact_phase_order && bessel_jn_asymptotic_reaches(u, x)) {
    const double a = second_kind ? asymptotic_bessel_y_large_x_2(u, x) : asymptotic_bessel_j_large_x_2(u, x);
    if (std::fabs(a) == std::fabs(c)) return bessel_modulus_phase_error_bound(u, x) + subnormal_spacing;
  }
  if (u >= bessel_exact_phase_limit) return -1;
  const bessel_jy_values<double> r = bessel_jy_large_order(u, x);
  if (r.phase_lost || std::fabs(second_kind ? r.y : r.j) != std::fabs(c)) return -1;
  return (second_kind ? r.y_error : r.j_error) + subnormal_spacing;
}

// value, J_v(x) or Y_v(x) as the float function computed it for |v| >= 1000
// and a float 0 < x < inf, with its bound, through the rounding test, the
// accurate path above behind it (times the factor, the spherical
// functions' sqrt(pi/(2x)) in double-double, whose double value the caller
// multiplied by with a rounding of its own). A value without a bound is
// narrowed as it stands.
template <class T, class Policy>
[[gnu::noinline]] T bessel_jy_large_order_rounded(double value, double error, double v, double x, bool second_kind,
                                                  tools::double_double factor, const char* function,
                                                  const Policy& pol) {
  if (!(error >= 0)) return policies::narrow_result<T>(value, function, pol);
  const auto accurate = [&] {
    const bessel_jy_double_double r = bessel_jy_large_order_accurate(v, x);
    return factor * (second_kind ? r.y : r.j);
  };
  return policies::narrow_correctly<T>(policies::bounded_result<double>{value, error}, accurate, function, pol);
}

// The bound of J_v or Y_v for v <= -1000 not an integer, as bessel_jy
// reflects J_u and Y_u: each term's coefficient times its bound, and 2^-52
// of the terms for the products and the sum; -1 where a term has no bound.
inline double bessel_jy_large_order_reflected_error(const bessel_jy_reflection<double>& r, double u, double x,
                                                    bool second_kind) {
  const double j_factor = std::fabs(second_kind ? r.sin_pi_u : r.cos_pi_u);
  const double y_factor = std::fabs(second_kind ? r.cos_pi_u : r.sin_pi_u);
  const double j_error = j_factor == 0 ? 0 : bessel_jy_large_order_error(u, x, r.j, false);
  const double y_error = y_factor == 0 ? 0 : bessel_jy_large_order_error(u, x, r.y, true);
  if (j_error < 0 || y_error < 0) return -1;
  return j_factor * (j_error + 0x1p-52 * std::fabs(r.j)) + y_factor * (y_error + 0x1p-52 * std::fabs(r.y));
}

// J_v(x) (Y_v(x) with second_kind) for the float functions at |v| >= 1000,
// 0 < x < inf: the double of the path they always took (bessel_jn,
// bessel_yn for integer orders inside the int range, bessel_jy through
// cyl_bessel_j_imp and cyl_neumann_imp otherwise), then the rounding test.
template <class T, class Policy>
T bessel_jy_large_order_narrowed(double v, double x, bool second_kind, const char* function, const Policy& pol) {
  const double u = std::fabs(v);
  const bool integer = std::trunc(v) == v;
  constexpr tools::double_double one = {1, 0};
  if (v < 0 && !integer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    bessel_jy_reflection<double> r = {nan, nan, nan, nan};
    double j = 0;
    double y = 0;
    bessel_jy(v, x, &j, &y, second_kind ? kind_y : kind_j, pol, &r);
    const double value = second_kind ? cyl_neumann_imp(v, x, bessel_maybe_int_tag(), pol) : j;
    const double error = std::isnan(r.cos_pi_u) ? -1 : bessel_jy_large_order_reflected_error(r, u, x, second_kind);
    return bessel_jy_large_order_rounded<T>(value, error, v, x, second_kind, one, function, pol);
  }
  double value;
  if (integer && u < bessel_int_order_bound) {
    value = second_kind ? bessel_yn(static_cast<int>(v), x, pol) : bessel_jn(static_cast<int>(v), x, pol);
  } else {
    value = second_kind ? cyl_neumann_imp(v, x, bessel_maybe_int_tag(), pol)
                        : cyl_bessel_j_imp(v, x, bessel_no_int_tag(), pol);
  }
  return bessel_jy_large_order_rounded<T>(value, bessel_jy_large_order_error(u, x, value, second_kind), v, x,
                                          second_kind, one, function, pol);
}

// The spherical j_n(x) (y_n(x) with second_kind) for n >= 1000 and a float
// 1 <= x < inf: sqrt(pi/(2x)) times J or Y of the order n + 1/2, as
// sph_bessel_j_imp and sph_neumann_imp compute it, with the cylindrical
// bound scaled by the factor and 2^-51 of the value for the factor's square
// root, division and product (a negative bound where the cylindrical one is
// not known).
template <class Policy>
policies::bounded_result<double> sph_bessel_large_order_bounded(unsigned n, double x, bool second_kind,
                                                                const Policy& pol) {
  const double value = second_kind ? sph_neumann_imp(n, x, pol) : sph_bessel_j_imp(n, x, pol);
  const double nu = static_cast<double>(n) + 0.5;
  const double c = second_kind ? cyl_neumann_imp(nu, x, bessel_maybe_int_tag(), pol)
                               : cyl_bessel_j_imp(nu, x, bessel_no_int_tag(), pol);
  const double error = bessel_jy_large_order_error(nu, x, c, second_kind);
  if (!(error >= 0) || !std::isfinite(value)) return {value, -1};
  return {value, error * std::fabs(value / c) * (1 + 0x1p-50) + 0x1p-51 * std::fabs(value) + 0x1p-1072};
}

template <class Policy>
float sph_bessel_large_order_narrowed(unsigned n, double x, bool second_kind, const char* function,
                                      const Policy& pol) {
  const policies::bounded_result<double> r = sph_bessel_large_order_bounded(n, x, second_kind, pol);
  const tools::double_double factor = tools::dd_sqrt(bessel_dd_pi / (2 * x));
  return bessel_jy_large_order_rounded<float>(r.value, r.error, static_cast<double>(n) + 0.5, x, second_kind, factor,
                                              function, pol);
}

}  // namespace mirel::math::detail

#endif
